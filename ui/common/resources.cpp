#include "ui/common/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the registering function, so it must be used
// outside any namespace.
static void RegisterResources() {
  Q_INIT_RESOURCE(res);
}

namespace zup {

void InitResources() {
  static const bool registered = (RegisterResources(), true);
  (void)registered;
}

}  // namespace zup
