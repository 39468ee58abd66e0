// Captures what a piece of code prints to the standard error stream, for tests that pin that
// the JPEG codecs never print.
#pragma once

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace teststderr {

/// Captures everything written to file descriptor 2 while it lives.
class StderrCapture {
public:
    StderrCapture() {
        if (file_.open()) {
            std::fflush(stderr);
            saved_ = ::dup(2);
            ::dup2(file_.handle(), 2);
        }
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    bool active() const { return saved_ >= 0; }

    QByteArray text() {
        restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            saved_ = -1;
        }
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace teststderr
