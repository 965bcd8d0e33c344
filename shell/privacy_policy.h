#pragma once

#include "platform/core/component.h"

#include <string>

namespace game {

// The privacy window's buttons: the two documents and the agreement.
class PrivacyPolicy final : public engine::Component {
  ENGINE_COMPONENT(PrivacyPolicy, Component)

 public:
  std::string privacy_policy_url;
  std::string terms_of_use_url;

  void Describe(engine::Schema& s) override;
  // Only http and https addresses open; anything else is logged and ignored.
  void OnPrivacyPolicy();
  void OnTermsOfUse();
  // Closes the window and records the agreement (flushed with the next write of the store).
  void AgreeClick();
};

}  // namespace game
