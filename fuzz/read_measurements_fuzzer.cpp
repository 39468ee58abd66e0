// libFuzzer target for the reader of measured curves (model/measured, no Qt).
//
// Besides crashes, hangs and sanitizer reports it checks the reader's promises: a success yields
// at least one series whose times and temperatures pair up, are finite and whose times increase
// strictly, that keeps no more room than about twice its points, and no error; a file read as
// Windows-1252 says so in its first note; a failure yields a message and no series. A successful
// read is fitted too when its first series has a few points, so the fit sees odd curves as well.
// Every German message is its template filled in, so that the translated one says the same.
#include "model/measured/coolingfit.h"
#include "model/measured/measurements.h"
#include "model/measured/messagetext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const model::measured::ReadResult result = model::measured::readMeasurements(text);
    if (!result.ok()) {
        if (!result.series.empty() || result.error.empty() ||
            model::measured::german(result.message) != result.error)
            __builtin_trap();
        return 0;
    }
    if (result.notes.size() != result.noteMessages.size())
        __builtin_trap();
    for (std::size_t i = 0; i < result.notes.size(); ++i) {
        if (model::measured::german(result.noteMessages[i]) != result.notes[i])
            __builtin_trap();
    }
    if (result.series.empty())
        __builtin_trap();
    if (result.windows1252 !=
        (!result.notes.empty() &&
         result.notes.front() ==
             "Die Datei ist nicht in UTF-8 gespeichert; sie wurde als Windows-1252 gelesen."))
        __builtin_trap();
    for (const model::measured::Series& series : result.series) {
        if (series.minutes.empty() || series.minutes.size() != series.celsius.size() ||
            series.name.empty())
            __builtin_trap();
        if (series.minutes.capacity() > 2 * series.minutes.size() + 64 ||
            series.celsius.capacity() > 2 * series.celsius.size() + 64)
            __builtin_trap();
        for (std::size_t i = 0; i < series.minutes.size(); ++i) {
            if (!std::isfinite(series.minutes[i]) || !std::isfinite(series.celsius[i]) ||
                series.celsius[i] < -273.15 ||
                (i > 0 && !(series.minutes[i] > series.minutes[i - 1])))
                __builtin_trap();
        }
    }
    const auto& first = result.series.front();
    if (first.minutes.size() <= 200) {
        const model::measured::CoolingFit fit = model::measured::fitCooling(first);
        const auto inside = [](double value, const model::QuantityScale& scale) {
            const auto range = model::measured::sliderRange(scale);
            return value >= range.min && value <= range.max;
        };
        if (fit.ok() && !(inside(fit.coolingCoeff, model::CoolingCoeffScale) &&
                          inside(fit.startTemp, model::CoffeeTempScale) &&
                          inside(fit.roomTemp, model::RoomTempScale)))
            __builtin_trap();
        if (!fit.ok() && (fit.error.empty() || model::measured::german(fit.message) != fit.error))
            __builtin_trap();
    }
    return 0;
}
