/*
 * Holds the state change shared by the sources and picks the kind of source from the form of a
 * location. openSource() only creates the object; the caller still has to call open().
 */
#include "sources/live/source.h"

#include "sources/live/phyphoxsource.h"
#include "sources/live/serialsource.h"

#include <QRegularExpression>

namespace sources::live {

Source::~Source() = default;

void Source::setState(State state) {
    if (state == state_)
        return;
    // Stored before the signal, so that receivers calling state() see the new value.
    state_ = state;
    emit stateChanged(state);
}

OpenedSource openSource(const QString& location, int baud) {
    const QString text = location.trimmed();
    OpenedSource opened;
    static const QRegularExpression windowsPort(QStringLiteral("^COM[0-9]{1,3}$"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hostAndPort(QStringLiteral("^[A-Za-z0-9.-]+:[0-9]{1,5}/?$"));
    // Any path counts as a serial port, while a bare "ttyACM0" is refused. "COM3" matches in
    // either case.
    if (text.startsWith(u'/') || windowsPort.match(text).hasMatch()) {
        opened.source = std::make_unique<SerialSource>(text, baud);
    } else if (text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
               text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ||
               hostAndPort.match(text).hasMatch()) {
        opened.source = std::make_unique<PhyphoxSource>(text);
    } else {
        opened.error = model::measured::message(
            BRAUNTRUNK_TR_NOOP(
                "sources::live::Messages",
                "„%1“ ist weder ein serieller Anschluss (/dev/ttyACM0, COM3) noch die "
                "Adresse von phyphox (http://192.168.1.23:8080)."),
            {model::measured::literal(text.toStdString())});
    }
    return opened;
}

QString germanText(const model::measured::Message& message) {
    return QString::fromStdString(model::measured::german(message));
}

} // namespace sources::live
