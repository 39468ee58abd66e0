// The C library set to write numbers as on a German system: LC_NUMERIC with a decimal comma, as
// QCoreApplication sets it from LC_ALL=de_DE.UTF-8 at its start. printf and strtod then use the
// comma; the program's own number texts must stay as they are.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace germannumbers {

/// While it lives, LC_NUMERIC is German (active()) where the system has a German locale, or
/// one could be compiled with localedef for this run alone; afterwards it is as before.
class GermanNumbers {
public:
    GermanNumbers()
        : m_previous(std::setlocale(LC_NUMERIC, nullptr)) {
        if (use() || !m_dir.isValid())
            return;
        // Not installed (a bare container): compiled into a folder of its own, found through
        // LOCPATH, which the C library reads at every setlocale.
        const std::string folder = QFile::encodeName(m_dir.path()).toStdString();
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());
        if (qEnvironmentVariableIsSet("LOCPATH"))
            m_locPath = qgetenv("LOCPATH");
        qputenv("LOCPATH", QByteArray::fromStdString(folder));
        m_setLocPath = true;
        use();
    }
    ~GermanNumbers() {
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        if (m_setLocPath) {
            if (m_locPath)
                qputenv("LOCPATH", *m_locPath);
            else
                qunsetenv("LOCPATH");
        }
    }
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;

    /// True when the C library writes a decimal comma now.
    bool active() const { return m_active; }

private:
    bool use() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',')
                return m_active = true;
        }
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        return false;
    }

    std::string m_previous;
    QTemporaryDir m_dir;
    std::optional<QByteArray> m_locPath;
    bool m_setLocPath = false;
    bool m_active = false;
};

} // namespace germannumbers
