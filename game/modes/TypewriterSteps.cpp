#include "game/modes/TypewriterSteps.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Known(const std::string& name) {
  return name == "b" || name == "i" || name == "color" || name == "size" || name == "noparse";
}

// The tag at the start of `rest` ("<...>"): its name and whether it closes;
// false when `rest` starts no tag the labels know.
bool ReadTag(std::string_view rest, std::size_t& length, std::string& name, bool& closing) {
  if (rest.empty() || rest[0] != '<') return false;
  const std::size_t end = rest.find('>');
  if (end == std::string_view::npos) return false;
  const std::size_t nextOpen = rest.find('<', 1);
  if (nextOpen != std::string_view::npos && nextOpen < end) return false;
  std::string_view body = rest.substr(1, end - 1);
  closing = !body.empty() && body[0] == '/';
  if (closing) body.remove_prefix(1);
  const std::size_t eq = body.find('=');
  name = Lower(body.substr(0, eq));
  if (!Known(name)) return false;
  const bool takesValue = name == "color" || name == "size";
  if (closing && eq != std::string_view::npos) return false;
  if (!closing && takesValue != (eq != std::string_view::npos)) return false;
  if (!closing && takesValue && eq + 1 >= body.size()) return false;
  length = end + 1;
  return true;
}

// Bytes of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

TypewriterSteps::TypewriterSteps(std::string_view text) {
  std::vector<Open> open;
  open_.push_back(open);
  bool noparse = false;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = 0;
    std::string name;
    bool closing = false;
    const bool tag = ReadTag(text.substr(i), length, name, closing) && (!noparse || (closing && name == "noparse"));
    if (tag) {
      if (!closing) {
        open.push_back({name, steps_.size()});
        if (name == "noparse") noparse = true;
      } else {
        // A closing tag closes the innermost open tag of its kind.
        auto it = std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.name == name; });
        if (it != open.rend()) open.erase(std::next(it).base());
        if (name == "noparse") noparse = false;
      }
    } else {
      length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
      for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = k;  // a broken sequence
    }
    steps_.emplace_back(text.substr(i, length));
    isTag_.push_back(tag);
    open_.push_back(open);
    i += length;
  }
  // A tag never closed shows as plain text in the finished label: no closer for it.
  for (const Open& o : open) neverClosed_.push_back(o.step);
}

std::size_t TypewriterSteps::visibleCount() const {
  return static_cast<std::size_t>(std::count(isTag_.begin(), isTag_.end(), false));
}

std::string TypewriterSteps::Shown(std::size_t count) const {
  count = std::min(count, steps_.size());
  std::string out;
  for (std::size_t k = 0; k < count; ++k) out += steps_[k];
  const std::vector<Open>& open = open_[count];
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (std::find(neverClosed_.begin(), neverClosed_.end(), it->step) == neverClosed_.end()) out += "</" + it->name + ">";
  return out;
}

}  // namespace game
