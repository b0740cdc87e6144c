#pragma once

namespace sdk {

void registerAdsTypes();  // the ad service's scene components

}  // namespace sdk
