/*
 * Registers the UI component types, one call each, with the registry the caller passes in. A new
 * UI component needs its own line and include here to be covered. The pointer handling is an
 * engine service, installed separately through InstallUiPointer.
 */
#include "platform/ui/ui_registration.h"

#include "platform/scene/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/ui/virtual_button.h"
#include "platform/ui/virtual_stick.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>();
  registry.Register<RectTransform>();
  registry.Register<Image>();
  registry.Register<Label>();
  registry.Register<CanvasGroup>();
  registry.Register<Slider>();
  registry.Register<VerticalLayoutGroup>();
  registry.Register<Button>();
  registry.Register<VirtualStick>();
  registry.Register<VirtualButton>();
}

}  // namespace engine
