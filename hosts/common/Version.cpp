#include "Version.h"

namespace host {

const char* version() { return TB_VERSION; }

}  // namespace host
