/*
 * Appends each chunk cairo emits to the std::string passed as closure, which must outlive the
 * surface's last write.
 */
#include "files/StreamSurface.h"

namespace hostapp {

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;  // no exception may cross cairo
  }
}

}  // namespace hostapp
