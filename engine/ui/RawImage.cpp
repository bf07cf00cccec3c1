#include "engine/ui/RawImage.h"

namespace eng {

ENG_REFLECT(RawImage) {
  t.Base<Graphic>()
      .Property("texture", [](RawImage& r) { return Value(static_cast<int>(r.texture)); })
      .Field("uvRect", &RawImage::uvRect);
}

// Out of line: keeps the vtable, and so the registration above, in this object file.
RawImage::~RawImage() = default;

}  // namespace eng
