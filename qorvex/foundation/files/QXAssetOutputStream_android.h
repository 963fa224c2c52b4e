#pragma once

#include <cstdio>
#include <memory>

#include "qorvex/foundation/files/QXAssetOutputStream.h"

namespace qorvex {

/// A stream into a file, which is opened at construction.
class QXAssetOutputStream_android : public QXAssetOutputStream {
    QX_KIND(QXAssetOutputStream_android, QXAssetOutputStream)

public:
    QXAssetOutputStream_android(const char* path, bool append);

    /// This and `seek` give the system's status, which is 0 for success, and 0 without a file.
    int close() override;
    /// The two give 1 when everything was written, 0 when not, and -1 without a file or without data.
    long write(const char* bytes, size_t length) override;
    long write(const int32_t* integers, size_t count) override;
    size_t getPosition() const override;
    long seek(int offset, int whence) override;

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
};

}  // namespace qorvex
