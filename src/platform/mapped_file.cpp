#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/files.h"

namespace {
// What an empty file's Data() points at: mmap cannot map 0 bytes, yet an empty file is a file that
// is there. Readers check their offsets against Size() and so never read it.
const uint8_t kEmptyFile[1] = {0};
}  // namespace

bool MappedFile::Open(const char16_t* path) {
    Close();
    if (!path) return false;
    const std::string hostPath = ToHostPath(path);
    // Non-blocking, so a pipe put in place of the file cannot hang the game; it is refused below.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        ::close(fd);
        return false;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    if (size == 0) {
        ::close(fd);
        m_data = kEmptyFile;
        m_size = 0;
        return true;
    }
    void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (address == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    m_data = static_cast<const uint8_t*>(address);
    m_size = size;
    m_fd = fd;
    return true;
}

bool MappedFile::StillHolds(size_t end) const {
    if (!m_data || end > m_size) return false;
    if (end == 0) return true;
    struct stat info {};
    return m_fd >= 0 && ::fstat(m_fd, &info) == 0 && info.st_size >= 0 &&
           static_cast<uint64_t>(info.st_size) >= end;
}

void MappedFile::ReleasePages(size_t begin, size_t end) const {
    if (!m_data || m_size == 0 || begin >= end || begin >= m_size) return;
    if (end > m_size) end = m_size;
    // Whole blocks go, but nothing past the mapping's last page (what lies beyond is not ours).
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0) return;
    const size_t pageSize = static_cast<size_t>(page);
    const size_t mapped = (m_size + pageSize - 1) / pageSize * pageSize;
    const size_t first = begin / kReleaseBlockBytes * kReleaseBlockBytes;
    size_t last = (end + kReleaseBlockBytes - 1) / kReleaseBlockBytes * kReleaseBlockBytes;
    if (last > mapped) last = mapped;
    ::madvise(const_cast<uint8_t*>(m_data) + first, last - first, MADV_DONTNEED);
}

void MappedFile::ReleasePagesKeepingLast(size_t begin, size_t end) {
    if (!m_data || m_size == 0 || begin >= end || begin >= m_size) return;
    if (end > m_size) end = m_size;
    const size_t first = begin / kReleaseBlockBytes * kReleaseBlockBytes;
    const size_t last = (end + kReleaseBlockBytes - 1) / kReleaseBlockBytes * kReleaseBlockBytes;
    // The kept blocks before and after this range's.
    if (m_keptBegin < m_keptEnd) {
        if (m_keptBegin < first) ReleasePages(m_keptBegin, std::min(m_keptEnd, first));
        if (m_keptEnd > last) ReleasePages(std::max(m_keptBegin, last), m_keptEnd);
    }
    m_keptBegin = first;
    m_keptEnd = last;
}

void MappedFile::ReleaseKeptPages() {
    if (m_keptBegin < m_keptEnd) ReleasePages(m_keptBegin, m_keptEnd);
    m_keptBegin = m_keptEnd = 0;
}

void MappedFile::Close() {
    if (m_data && m_size > 0) ::munmap(const_cast<uint8_t*>(m_data), m_size);
    if (m_fd >= 0) ::close(m_fd);
    m_data = nullptr;
    m_size = 0;
    m_fd = -1;
    m_keptBegin = m_keptEnd = 0;
}
