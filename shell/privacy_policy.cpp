/*
 * Handles the privacy window's buttons: two open the configured addresses, and the third hides the
 * window and stores the agreement.
 */
#include "shell/privacy_policy.h"

#include "platform/app/application.h"
#include "platform/core/schema.h"
#include "platform/core/scene_object.h"
#include "platform/store/settings_store.h"

namespace game {

void PrivacyPolicy::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("privacy_policy_url", privacy_policy_url);
  s.Field("terms_of_use_url", terms_of_use_url);
  s.Method("OnPrivacyPolicy", &PrivacyPolicy::OnPrivacyPolicy);
  s.Method("OnTermsOfUse", &PrivacyPolicy::OnTermsOfUse);
  s.Method("AgreeClick", &PrivacyPolicy::AgreeClick);
}

void PrivacyPolicy::OnPrivacyPolicy() { engine::Application::OpenURL(privacy_policy_url); }

void PrivacyPolicy::OnTermsOfUse() { engine::Application::OpenURL(terms_of_use_url); }

void PrivacyPolicy::AgreeClick() {
  Owner().SetActive(false);
  // This goes into the settings store under its own key, not into the save record's field of the
  // same name. ScenesLoader::Start_Game polls that key and goes on once it reads 1.
  engine::SettingsStore::Current().SetInt("PrivacyAgreed", 1);
}

}  // namespace game
