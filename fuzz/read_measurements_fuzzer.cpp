// libFuzzer target for the reader of measured curves (model/measured, no Qt).
//
// Besides crashes, hangs and sanitizer reports it checks the reader's promises: a success yields
// at least one series whose times and temperatures pair up, are finite and whose times never go
// back, that keeps no more room than about twice its points, and no error; a file read as
// Windows-1252 says so in its first note; a failure yields a message and no series. A successful
// read is fitted too when its first series has a few points, so the fit sees odd curves as well:
// its values are numbers, and one beyond its slider's range says so.
// Every German message is its template filled in, so that the translated one says the same.
// The input is read a second time with options made of its first bytes (separator, decimal mark,
// first data row, the columns' roles and units, the order of day and month), as an import dialog
// would choose them, with the same promises; its preview never has more lines than asked for; a
// successful guess read again with the columns, separator, decimal mark, first data row and
// order of day and month it reports gives the same series.
#include "model/measured/coolingfit.h"
#include "model/measured/measurements.h"
#include "model/measured/messagetext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

/// Reading options chosen by the first bytes of the input.
model::measured::ReadOptions optionsOf(const std::uint8_t* data, std::size_t size) {
    using namespace model::measured;
    ReadOptions options;
    const auto byte = [&](std::size_t i) -> unsigned { return i < size ? data[i] : 0u; };
    if (byte(0) % 5 < 4)
        options.fieldSeparator = static_cast<FieldSeparator>(byte(0) % 5);
    if (byte(1) % 3 < 2)
        options.decimalComma = byte(1) % 3 == 0;
    if (byte(2) % 4 == 0)
        options.firstDataLine = 1 + byte(2) / 4 % 8;
    if (byte(3) % 8 == 0)
        options.dateOrder = byte(3) & 8 ? DateOrder::MonthFirst : DateOrder::DayFirst;
    const std::size_t columns = byte(4) % 6;
    for (std::size_t c = 0; c < columns; ++c) {
        const unsigned b = byte(5 + c);
        ColumnChoice choice;
        choice.role = static_cast<ColumnRole>(b % 3);
        choice.timeUnit = static_cast<TimeUnit>(b / 3 % 4);
        choice.temperatureUnit = static_cast<TemperatureUnit>(b / 12 % 3);
        choice.timeStamps = choice.role == ColumnRole::Time && (b & 0x80) != 0;
        options.columns.push_back(choice);
    }
    return options;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto options = optionsOf(data, size);
    const auto preview = model::measured::previewRows(text, options, 12);
    if (preview.size() > 12)
        __builtin_trap();
    // Read again with all it reports as read, a guess gives the same series: an import dialog
    // opened on it starts from what was read.
    const model::measured::ReadResult guessed = model::measured::readMeasurements(text);
    if (guessed.ok()) {
        model::measured::ReadOptions same;
        same.fieldSeparator = guessed.fieldSeparator;
        same.decimalComma = guessed.decimalComma;
        same.firstDataLine = guessed.firstDataLine;
        same.columns = guessed.columns;
        same.dateOrder = guessed.dateOrder;
        const model::measured::ReadResult again = model::measured::readMeasurements(text, same);
        if (!again.ok() || again.series.size() != guessed.series.size())
            __builtin_trap();
        for (std::size_t s = 0; s < again.series.size(); ++s) {
            if (again.series[s].minutes != guessed.series[s].minutes ||
                again.series[s].celsius != guessed.series[s].celsius)
                __builtin_trap();
        }
    }
    for (const model::measured::ReadResult& result :
         {guessed, model::measured::readMeasurements(text, options)}) {
        if (!result.ok()) {
            if (!result.series.empty() || result.error.empty() ||
                model::measured::german(result.message) != result.error)
                __builtin_trap();
            continue;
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
                    (i > 0 && !(series.minutes[i] >= series.minutes[i - 1])))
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
            // The fit is free of the sliders' ranges; a value beyond its slider's says so. The
            // start temperature, extrapolated back from points long after minute 0, may grow
            // beyond any number (flagged, its error undetermined), never to no number.
            if (fit.ok() &&
                (!std::isfinite(fit.coolingCoeff) || std::isnan(fit.startTemp) ||
                 !std::isfinite(fit.roomTemp) ||
                 (!inside(fit.coolingCoeff, model::CoolingCoeffScale) &&
                  !fit.coolingCoeffAtBound) ||
                 (!inside(fit.startTemp, model::CoffeeTempScale) && !fit.startTempAtBound) ||
                 (!inside(fit.roomTemp, model::RoomTempScale) && !fit.roomTempAtBound)))
                __builtin_trap();
            if (!fit.ok() &&
                (fit.error.empty() || model::measured::german(fit.message) != fit.error))
                __builtin_trap();
        }
    }
    return 0;
}
