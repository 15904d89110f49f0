#pragma once
// A cairo write callback that collects a stream's bytes in memory, for the
// writers that edit the file before it goes to disk.
#include <string>

#include <cairo.h>

#include "files/WholeFile.h"

namespace hostapp {

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length);

}  // namespace hostapp
