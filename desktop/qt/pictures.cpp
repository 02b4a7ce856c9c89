#include "pictures.h"

#include <QtCore/qglobal.h>

// Resources of a static library must be registered by name, outside every namespace.
void RegisterPictures() { Q_INIT_RESOURCE(quellix); }
