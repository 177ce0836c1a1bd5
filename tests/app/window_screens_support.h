#pragma once
// Shared by the window test: how a screenshot is judged (blank or not, a label drawn in a
// box, unlike another), where each puzzle kind's level sits in chapter 1's list, and running
// the built game on a profile that starts chapter 1 at a chosen level.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace piecewise::windowtest {

struct Box {
  int x0, y0, x1, y1;  // window pixels from the top-left
};

// The window opens at 540 x 960, half the reference canvas, so a screen's layout lands at
// half its canvas pixels.
constexpr int kWindowWidth = 540, kWindowHeight = 960;
// LEVEL N in the gameplay top bar, in the opened window's pixels.
constexpr Box kTopBarLabel = {205, 35, 335, 75};

// Pixels dark enough to be a label's letters or their outline.
int DarkPixels(const platform::ImagePixels& image, const Box& b);
// The spread of brightness over the whole image: near 0 for a blank or flat window.
double LumaSpread(const platform::ImagePixels& image);
// The mean brightness difference of two images of the same size.
double MeanDifference(const platform::ImagePixels& a, const platform::ImagePixels& b);

// The scene names of chapter 1's list in the chapter plan (content/levels/chapters.json),
// in order; empty with the reason in error when the plan cannot be read.
std::vector<std::string> ChapterOneList(const std::filesystem::path& content, std::string* error);

// The index in the list of the first of the wanted scenes that the list holds (the wanted
// ones in order of preference), else of the first scene named PREFIX_...; none when the list
// has no scene of the kind.
std::optional<int> PickLevel(const std::vector<std::string>& list, const std::string& prefix,
                             const std::vector<std::string>& wanted);

// Makes the profile's store start chapter 1 at list index `level`, with hints enough for
// any level.
void StartChapterOneAt(const std::filesystem::path& profile, int level);

// Runs the built game on the profile with the script, in a window under Xvfb (on a virtual
// screen of the given size, "WxH") or headless; its output goes to log. The exit status as
// std::system gives it.
int RunGame(const std::filesystem::path& profile, const std::filesystem::path& script,
            const std::filesystem::path& log, bool window, const std::string& screen = "1280x1024");

// Whether some component of the dump says its level is won.
bool DumpShowsWin(const std::filesystem::path& dump);
// The dump's active scene, or "" when the dump cannot be read.
std::string DumpActiveScene(const std::filesystem::path& dump);

}  // namespace piecewise::windowtest
