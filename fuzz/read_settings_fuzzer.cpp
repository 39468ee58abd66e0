// libFuzzer target for the reader of the user's settings file (ui/view/settingsfile, Qt Core only).
//
// Besides crashes, hangs and sanitizer reports it checks the reader's promises: every entry it
// returns is one the program writes (a zoom step, a language code it knows), a text larger than
// the limit gives none, and what the program writes for them reads back as the same entries,
// short and with every line ending in LF.
#include "ui/view/settingsfile.h"
#include "ui/view/zoom.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView text(data, qsizetype(size));
    const ui::view::settingsfile::Values values = ui::view::settingsfile::parse(text);
    if (values.zoomPercent && std::find(ui::view::zoom::Steps.begin(), ui::view::zoom::Steps.end(),
                                        *values.zoomPercent) == ui::view::zoom::Steps.end())
        __builtin_trap();
    if (values.language && *values.language != QLatin1String("de") &&
        *values.language != QLatin1String("en"))
        __builtin_trap();
    if (text.size() > ui::view::settingsfile::MaxBytes &&
        values != ui::view::settingsfile::Values{})
        __builtin_trap();

    const QByteArray written = ui::view::settingsfile::serialize(values);
    if (ui::view::settingsfile::parse(written) != values || written.size() > 100 ||
        written.contains('\r') || (!written.isEmpty() && !written.endsWith('\n')))
        __builtin_trap();
    return 0;
}
