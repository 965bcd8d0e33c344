#pragma once

#include <string>
#include <string_view>

namespace engine {

// Facts about the running program and what it asks of the system.
class Application {
 public:
  // The build's version text (the project version in CMakeLists.txt).
  static std::string_view Version();

  // Frames per second the window should aim for; kDefaultFrameRate leaves it to the display.
  static constexpr int kDefaultFrameRate = -1;
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Opens an http or https address in the system browser through xdg-open, started without a
  // shell with the address as its only argument, and does not wait for it. Any other scheme
  // (file:, javascript:, ...) is refused with an error log. True when the opener was started.
  static bool OpenURL(std::string_view address);
};

}  // namespace engine
