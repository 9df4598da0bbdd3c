#include "ads/register.h"

#include "ads/ads_manager.h"

void RegisterAdsTypes() { engine::TypeRegistry::Register<AdsManager>("AdsManager"); }
