/*
 * Registers RawImage for reflection, exposing the texture id as an int.
 */
#include "engine/ui/RawImage.h"

namespace eng {

ENG_REFLECTION(RawImage) {
  t.Base<Graphic>()
      .Property("texture", [](RawImage& r) { return Value(static_cast<int>(r.texture)); })
      .Field("uvRect", &RawImage::uvRect);
}

}  // namespace eng
