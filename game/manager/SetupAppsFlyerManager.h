#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/platform/AttributionService.h"

namespace Upright {

// Starts the attribution SDK and its ad-revenue module when the scene starts; placed in the launch
// scene, before the adverts whose revenue it reports, and kept for the run. The developer key and
// the application id are no content fields: they are read at creation from the service settings
// ("attributionDeveloperKey", "attributionApplicationId"), so no secret sits in the scene files.
//
// Content fields: isDebug, getConversionData.
class SetupAppsFlyerManager : public engine::Component, public engine::ConversionListener {
  public:
    static constexpr const char* kDeveloperKeySetting = "attributionDeveloperKey";
    static constexpr const char* kApplicationIdSetting = "attributionApplicationId";

    static void Describe(engine::TypeBuilder<SetupAppsFlyerManager>& t) {
        t.Field("isDebug", &SetupAppsFlyerManager::isDebug);
        t.Field("getConversionData", &SetupAppsFlyerManager::getConversionData);
    }

    bool isDebug = false;
    bool getConversionData = false;

    void OnConversionDataSuccess(const std::string& data) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& data) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    engine::AttributionService& Sdk() const;

    std::string _devkey;
    std::string _appID;
};

}  // namespace Upright
