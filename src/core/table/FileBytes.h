#pragma once

#include "WholeFile.h"

#include <QByteArrayView>

#include <memory>

// A language file's bytes, held for the length of one load in a block of
// their own: a large file lands in huge pages from its first byte to its
// last, where a heap block holds them only in its whole 2 MB stretches and
// takes a fault for every 4 KB of the rest. The block goes back to the
// system with the bytes.
class FileBytes final : public WholeFile::ByteRoom
{
public:
    FileBytes();
    ~FileBytes() override;
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    char *resize(qsizetype size) override;
    QByteArrayView view() const;

private:
    struct Block;
    std::unique_ptr<Block> m_block;
};
