#include "platform/font_config_warmup.h"

#include <fontconfig/fontconfig.h>

FontConfigWarmUp::FontConfigWarmUp()
    // The configuration files and the font caches: the part of the first font
    // look-up that needs no application object, read while Qt connects to the
    // display and loads its plugins.
    : thread_([] { FcInit(); })
{
}

FontConfigWarmUp::~FontConfigWarmUp() { Wait(); }

void FontConfigWarmUp::Wait()
{
    if (thread_.joinable()) thread_.join();
}
