#pragma once
// A cairo write callback that collects a stream's bytes in memory, for the
// writers that edit the file before it goes to disk.
#include <string>

#include <cairo.h>

namespace hostapp {

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length);
// Writes the bytes to `native`; false when the file can't be written.
bool WriteWholeFile(const std::string& native, const std::string& bytes);

}  // namespace hostapp
