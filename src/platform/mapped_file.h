// A read-only mapping of a whole file.
#pragma once

#include <cstddef>
#include <cstdint>

class MappedFile {
  public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() { Close(); }

    // Maps the whole regular file (a path in the game's convention); false leaves the mapping
    // closed. An empty file opens with Size() 0 and a Data() that must not be read.
    bool Open(const char16_t* path);
    void Close();

    bool IsOpen() const { return m_data != nullptr; }
    const uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }

    // Whether the bytes [0, end) are inside the mapping and still inside the file. A file cut
    // short in place after it was mapped turns reads past its new end into a bus error, so a
    // reader asks this right before it reads.
    bool StillHolds(size_t end) const;

    // Gives the mapped pages that hold the bytes [begin, end) back to the system (with the parts
    // of neighbouring bytes on the same pages); the next read faults them in again from the file.
    // A reader done with its bytes calls it, so that the file's pages do not stay counted in the
    // program's memory.
    void ReleasePages(size_t begin, size_t end) const;

    // For a reader done with [begin, end) that is likely to read the neighbouring bytes next
    // (pictures packed side by side): gives back the pages the previous call kept, except those
    // [begin, end) lies on, and keeps those until the next call or ReleaseKeptPages. The pages two
    // neighbours share are then neither faulted in twice nor given back twice.
    void ReleasePagesKeepingLast(size_t begin, size_t end);
    // Gives back the pages ReleasePagesKeepingLast kept, when the reader is done.
    void ReleaseKeptPages();

    // Pages are given back in aligned blocks of this many bytes: a read that faults maps the
    // pages around it as well (up to 16 of them).
    static constexpr size_t kReleaseBlockBytes = 64 * 1024;

  private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    int m_fd = -1;           // kept open to see the file's current size
    size_t m_keptBegin = 0;  // the blocks ReleasePagesKeepingLast kept; none when equal
    size_t m_keptEnd = 0;
};
