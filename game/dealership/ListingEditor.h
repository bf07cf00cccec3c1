#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class InputField;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// The listing editor on the dealership computer: the car in hand's name and
// price paid, the three preset asking prices, the typed title and asking
// price, the car's card, and the buttons that put the car on sale. It keeps
// no state: the asking price and the title live in GameConstants and the
// store (PlayerPrefsHandler keys), what the controller remembers it keeps
// itself. Every function takes the editor's pieces; missing ones are skipped.
class ListingEditor {
 public:
  static constexpr int kPresetStep = 1000;
  static constexpr int kTitleCharacterLimit = 40;
  static inline const std::string kNoPriceText = "0.0 $";

  struct Parts {
    eng::Ref<eng::InputField> title;
    eng::Ref<eng::InputField> price;
    eng::Ref<eng::Text> carName;
    eng::Ref<eng::Text> buyPrice;
    std::vector<eng::Ref<eng::Text>> presetTexts;  // three expected
    eng::Ref<eng::SceneObject> presetButton;
    eng::Ref<eng::SceneObject> presetPanel;
    eng::Ref<eng::SceneObject> putOnSale;
    eng::Ref<eng::SceneObject> notOnSale;
    eng::Ref<eng::SceneObject> noCarText;
    eng::Ref<eng::SceneObject> titleHighlighter;
    eng::Ref<eng::SceneObject> priceHighlighter;
    eng::Ref<eng::SceneObject> record;         // the card of the car in hand
    eng::Ref<eng::SceneObject> recordButtons;  // its buttons
    eng::Ref<eng::Text> titleOnWeb;
    eng::Ref<eng::Text> titleOnUpgrade;
    eng::Ref<eng::Text> pitch;  // the price in the dealer's pitch to the buyer
    eng::Ref<eng::Text> brand;
    eng::Ref<eng::Text> model;
    eng::Ref<eng::Text> year;
    eng::Ref<eng::Text> driven;
  };

  // --- rules (no scene needed) ---
  // "{0}.0 $": 450 -> "450.0 $".
  static std::string PriceText(float price);
  // The plain number an input shows: 7500 -> "7500".
  static std::string PlainNumber(float price);
  // Preset i (1..3) above the purchase price; any other count gives the purchase price.
  static float PresetPrice(float purchasePrice, int priceCount);
  // A typed asking price may be confirmed: above 0 and below twice the purchase price.
  static bool AskingPriceAccepted(float askingPrice, float purchasePrice, bool inputEmpty);
  // A typed title is stored: 2 characters or more (UTF-8 characters, not bytes).
  static bool TitleAccepted(const std::string& title);
  // The dealer's pitch for a price text.
  static std::string PitchText(const std::string& priceText);
  // A car is on sale (the store says so).
  static bool Listed();

  // --- the editor ---
  // As the scene starts: no car, the price locked until a title is stored.
  static void Prepare(const Parts& p);
  // The car bought (or brought back): its name, price paid and the presets above it.
  static void Describe(const Parts& p, const std::string& carName, float pricePaid);
  static void OpenPresets(const Parts& p);
  // Preset `priceCount` (1..3) above `pricePaid` becomes the asking price and
  // shows (true); any other count keeps the price paid as the asking price
  // and shows nothing new (false). The presets' panel closes either way.
  static bool ChoosePreset(const Parts& p, float pricePaid, int priceCount, bool canList);
  // An accepted asking price in the field; `canList` brings the put-on-sale button.
  static void ShowPrice(const Parts& p, float price, bool canList);
  // Confirms the typed asking price into GameConstants::CarPrice. A text that
  // is no finite number of the price type is refused (false): the asking
  // price stays, the put-on-sale button goes and the field shows the refusal.
  static bool ConfirmTypedPrice(const Parts& p, bool canList);
  // While the price is being typed: the put-on-sale button shows exactly
  // while the text is an accepted asking price (nothing is stored, nothing
  // turns red: the edit's end confirms it as above).
  static void PreviewTypedPrice(const Parts& p, bool canList);
  // Stores a typed title of two characters or more and unlocks the price; an
  // edit ended with nothing typed stores the suggested title instead.
  static void StoreTitle(const Parts& p);
  // The car's own name from its card: year, brand and model ("" without a card).
  static std::string SuggestedTitle(const Parts& p);
  // The listing as stored (title, card, price, the pitch), after a reload; the card is up.
  static void ShowStored(const Parts& p);
  // The pitch quotes the asking price in the field.
  static void SetPitch(const Parts& p);
  // A car in hand: its card, the title unlocked; `notOnSale` shows the "not on sale" button.
  static void ShowCarInHand(const Parts& p, bool notOnSale);
  // The car's card: brand, model, year and distance driven.
  static void ShowCard(const Parts& p, const std::string& brand, const std::string& model, const std::string& year,
                       const std::string& driven);
  // A copy of the card, shown among the sales records under `records`; null without a card.
  static eng::SceneObject* AddSoldCard(const Parts& p, eng::SceneObject* records);
  // After a sale: no car, every listing control gone, the fields cleared and locked.
  static void Clear(const Parts& p);
};

}  // namespace game
