#include "platform/ui/fontconfigpreload.h"

#ifdef SALON_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

TFontConfigPreload::TFontConfigPreload() {
#ifdef SALON_HAS_FONTCONFIG
    // Safe beside Qt: fontconfig sets up its configuration once, whichever thread asks first.
    FReading = std::thread([] { FcInit(); });
#endif
}

TFontConfigPreload::~TFontConfigPreload() {
    Wait();
}

void TFontConfigPreload::Wait() {
    if (FReading.joinable()) FReading.join();
}
