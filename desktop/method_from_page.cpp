/*
 * Turns two radio states into one method, standard when neither is checked.
 */
#include "method_from_page.h"

TDeleteMethod MethodFromPage(bool atRebootChecked, bool secureChecked) {
  if (atRebootChecked) return dmAtReboot;
  return secureChecked ? dmSecure : dmStandard;
}
