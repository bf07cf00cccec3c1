#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Reads back the bound framebuffer and writes PNG files.
class Screenshot {
 public:
  // RGBA8 pixels of the bound read framebuffer, rows from the top down.
  static std::vector<uint8_t> ReadPixels(int width, int height);
  // `rgba` holds width * height * 4 bytes, rows from the top down.
  static bool WritePng(const std::string& path, int width, int height,
                       const std::vector<uint8_t>& rgba);
  static bool CaptureToPng(const std::string& path, int width, int height);
};

}  // namespace eng
