/*
 * Makes AdsManager known to the registrar under its own name.
 */
#include "ads/register.h"

#include "ads/ads_manager.h"
#include "core/registrar.h"

void RegisterAds(Registrar& r) { r.Type<AdsManager>("AdsManager"); }
