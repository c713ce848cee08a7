#include "platform/mapped_file.h"

// Placeholder: the mapping lands with the file work.
bool MappedFile::Open(const char16_t*) { return false; }
void MappedFile::Close() { m_data = nullptr; m_size = 0; }
