/*
 * Registers the shape, fill, outline and shadow fields on top of Graphic's, so both sets are
 * reflected for an Image, and offers SetFillAmount as an operation that can be reached by name.
 */
#include "engine/ui/Image.h"

namespace eng {

ENG_REFLECTION(Image) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("outlineColor", &Image::outlineColor)
      .Field("outlineWidth", &Image::outlineWidth)
      .Field("shadowColor", &Image::shadowColor)
      .Field("shadowOffset", &Image::shadowOffset)
      .Op("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace eng
