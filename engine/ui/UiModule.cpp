/*
 * Registers the UI component types with reflection in one explicit call, base types such as
 * Selectable beside derived ones such as Button. A new UI type that is to be registered along with
 * them needs its own line.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/Reflection.h"

namespace eng {

void RegisterUi() {
  ENG_REGISTER(Button);
  ENG_REGISTER(Canvas);
  ENG_REGISTER(ContentSizeFitter);
  ENG_REGISTER(Graphic);
  ENG_REGISTER(GridLayoutGroup);
  ENG_REGISTER(HorizontalLayoutGroup);
  ENG_REGISTER(Image);
  ENG_REGISTER(InputField);
  ENG_REGISTER(KeyTarget);
  ENG_REGISTER(LayoutElement);
  ENG_REGISTER(LayoutGroup);
  ENG_REGISTER(LinearLayoutGroup);
  ENG_REGISTER(OnScreenKeypad);
  ENG_REGISTER(RawImage);
  ENG_REGISTER(RectMask2D);
  ENG_REGISTER(RectTransform);
  ENG_REGISTER(ScrollRect);
  ENG_REGISTER(Selectable);
  ENG_REGISTER(Text);
  ENG_REGISTER(UiBehaviour);
  ENG_REGISTER(VerticalLayoutGroup);
}

}  // namespace eng
