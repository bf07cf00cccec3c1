/*
 * Runs the screen where the player titles and prices the car in hand before putting it on sale.
 * The functions keep no state of their own: widgets arrive in Parts, prices live in GameConstants,
 * and the title and card texts in PlayerPrefs. Prepare locks the price field, Describe records the
 * price paid, and StoreTitle unlocks the price once a title is accepted. A price then comes from a
 * preset or from typing, and decides whether the sale button shows. ShowStored refills the screen
 * from saved values, and Clear empties it.
 */
#include "game/dealership/ListingEditor.h"

#include <glm/glm.hpp>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/dealership/TypedNumber.h"
#include "game/modes/UiRefs.h"

namespace game {

namespace {

const glm::vec4 kRefusedColour{0.85f, 0.1f, 0.1f, 1.f};

// The normal colour is read from a default Text, so it follows the engine's default and not any
// colour the scene gave this label.
void Colour(const ListingEditor::Parts& p, bool refused) {
  if (p.price && p.price->textComponent) p.price->textComponent->color = refused ? kRefusedColour : eng::Text().color;
}

// Shows a text the field's own filter would cut (the sale's "0.0 $").
void ShowInInput(eng::InputField& field, const std::string& text) {
  // The content type is lifted only while the text is set, then restored so that later typing is
  // filtered as before.
  const eng::ContentType kept = field.contentType;
  field.contentType = eng::ContentType::Standard;
  field.SetText(text);
  field.contentType = kept;
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (binary 10xxxxxx). An
// accented letter stored in two bytes counts once, so on its own it is still too short for a
// title.
std::size_t Utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// --- rules ---------------------------------------------------------------------------------

std::string ListingEditor::PriceText(float price) { return eng::Format::Plain(price) + ".0 $"; }

// The bare number, for the input field: TypedNumber has to read it back, and PitchText adds its
// own dollar sign.
std::string ListingEditor::PlainNumber(float price) { return eng::Format::Plain(price); }

// Counts 1 to 3 add that many steps to the price paid; any other count returns the price paid
// unchanged.
float ListingEditor::PresetPrice(float purchasePrice, int priceCount) {
  if (priceCount >= 1 && priceCount <= 3) return purchasePrice + static_cast<float>(kPresetStep * priceCount);
  return purchasePrice;
}

bool ListingEditor::AskingPriceAccepted(float askingPrice, float purchasePrice, bool inputEmpty) {
  // Both bounds are exclusive. For a car bought at 10000, an asking price of 19999 passes, while
  // 20000 and 0 are refused.
  return !inputEmpty && askingPrice > 0.f && askingPrice < 2.f * purchasePrice;
}

bool ListingEditor::TitleAccepted(const std::string& title) { return Utf8Length(title) > 1; }

std::string ListingEditor::PitchText(const std::string& priceText) {
  return "Trust me, you need to buy this car! And the Price? Only <b><color=yellow>" + priceText +
         "$</color></b>! Where will you find a deal like this.";
}

bool ListingEditor::Listed() { return PlayerPrefs::GetInt(PlayerPrefsHandler::Car_Sell) == 1; }

// --- the editor ------------------------------------------------------------------------------

void ListingEditor::Prepare(const Parts& p) {
  if (p.price) {
    p.price->interactable = false;
    p.price->contentType = eng::ContentType::DecimalNumber;
  }
  if (p.title) p.title->characterLimit = kTitleCharacterLimit;
  SetShown(p.noCarText, true);
}

void ListingEditor::Describe(const Parts& p, const std::string& carName, float pricePaid) {
  // Kept globally because ConfirmTypedPrice and PreviewTypedPrice measure the asking price against
  // it.
  GameConstants::CarPriceOnBuy = pricePaid;
  SetLabel(p.carName, eng::RichText::Escape(carName));
  SetLabel(p.buyPrice, PriceText(pricePaid));
  // Label i shows the price for preset count i + 1, so the first label matches count 1 in
  // PresetPrice.
  for (std::size_t i = 0; i < p.presetTexts.size(); ++i)
    SetLabel(p.presetTexts[i], PriceText(pricePaid + static_cast<float>(kPresetStep) * static_cast<float>(i + 1)));
  SetShown(p.presetButton, true);
}

void ListingEditor::OpenPresets(const Parts& p) {
  SetShown(p.presetPanel, true);
  SetShown(p.presetButton, false);
}

// A count outside 1 to 3 acts as a cancel: the asking price falls back to the price paid, the
// input stays as it was, the panel closes and the result is false.
bool ListingEditor::ChoosePreset(const Parts& p, float pricePaid, int priceCount, bool canList) {
  GameConstants::CarPrice = pricePaid;
  const bool preset = priceCount >= 1 && priceCount <= 3;
  if (preset) {
    GameConstants::CarPrice = PresetPrice(pricePaid, priceCount);
    ShowPrice(p, GameConstants::CarPrice, canList);
  }
  SetShown(p.presetPanel, false);
  return preset;
}

void ListingEditor::ShowPrice(const Parts& p, float price, bool canList) {
  if (p.price) p.price->SetText(PlainNumber(price));
  Colour(p, false);
  SetShown(p.priceHighlighter, false);
  SetShown(p.presetButton, false);
  // This only ever shows the sale button; with a zero price or no right to list, the button is
  // left as it was.
  if (price > 0.f && canList) SetShown(p.putOnSale, true);
}

// The result says whether the text could be read, not whether the price is acceptable. With 10000
// paid, typing 25000 stores 25000 and returns true, but hides the sale button. An empty field
// keeps the earlier price, hides the button and also returns true. Unreadable text turns red,
// changes no price and returns false.
bool ListingEditor::ConfirmTypedPrice(const Parts& p, bool canList) {
  const std::string typed = p.price ? p.price->text : std::string();
  if (!typed.empty()) {
    float value = 0.f;
    if (!TypedNumber::Read(typed, value)) {
      Colour(p, true);
      SetShown(p.putOnSale, false);
      return false;
    }
    GameConstants::CarPrice = value;
  }
  Colour(p, false);
  SetShown(p.priceHighlighter, false);
  SetShown(p.putOnSale, canList && AskingPriceAccepted(GameConstants::CarPrice, GameConstants::CarPriceOnBuy, typed.empty()));
  return true;
}

// Runs while the player is still typing, so it only updates the sale button; storing the price and
// marking errors is left to ConfirmTypedPrice.
void ListingEditor::PreviewTypedPrice(const Parts& p, bool canList) {
  if (!p.price || !p.price->isFocused()) return;  // set by the game, not typed
  const std::string typed = p.price->text;
  float value = 0.f;
  const bool number = !typed.empty() && TypedNumber::Read(typed, value);
  SetShown(p.putOnSale, canList && number && AskingPriceAccepted(value, GameConstants::CarPriceOnBuy, false));
}

// Joins the card's year, brand and model with single spaces, skipping blanks: "2015", "" and
// "Wagon" give "2015 Wagon". The fallback strips markup because Describe escaped the name for its
// label.
std::string ListingEditor::SuggestedTitle(const Parts& p) {
  std::string title;
  for (const eng::Ref<eng::Text>& part : {p.year, p.brand, p.model}) {
    const eng::Text* t = part.get();
    if (!t || t->text.empty()) continue;
    if (!title.empty()) title += ' ';
    title += t->text;
  }
  if (title.empty() && p.carName) title = eng::RichText::Strip(p.carName->text);  // no card: the car's name
  return title;
}

void ListingEditor::StoreTitle(const Parts& p) {
  // Tested before the title is saved below, since saving creates the key and the highlight would
  // then stay on the title.
  if (!PlayerPrefs::HasKey(PlayerPrefsHandler::Post_Title)) {
    SetShown(p.titleHighlighter, false);
    SetShown(p.priceHighlighter, true);
  }
  if (!p.title) return;
  std::string typed = p.title->text;
  if (typed.find_first_not_of(' ') == std::string::npos) {
    // Left empty: the car's own name stands as its title, so a player with
    // no letters to type (a gamepad) can still list the car.
    typed = SuggestedTitle(p);
    if (TitleAccepted(typed)) p.title->SetText(typed);
  }
  // A title of fewer than two characters stops here: nothing is saved and the price field is not
  // unlocked.
  if (!TitleAccepted(typed)) return;
  // Saved as typed and escaped only for display. ShowStored escapes it again when reading it back,
  // so saving the escaped form would escape it twice.
  PlayerPrefs::SetString(PlayerPrefsHandler::Post_Title, typed);
  const std::string shown = eng::RichText::Escape(typed);
  SetLabel(p.titleOnWeb, shown);
  SetLabel(p.titleOnUpgrade, shown);
  if (p.price) p.price->interactable = true;
  SetShown(p.noCarText, false);
}

// Expects GameConstants::CarPrice to hold the stored price already. The field is filled first
// because the pitch further down quotes the field's text.
void ListingEditor::ShowStored(const Parts& p) {
  if (p.price) p.price->SetText(PlainNumber(GameConstants::CarPrice));
  const std::string title = eng::RichText::Escape(PlayerPrefs::GetString(PlayerPrefsHandler::Post_Title));
  SetLabel(p.titleOnUpgrade, title);
  SetLabel(p.titleOnWeb, title);
  SetLabel(p.brand, PlayerPrefs::GetString(PlayerPrefsHandler::BrandTitle));
  SetLabel(p.model, PlayerPrefs::GetString(PlayerPrefsHandler::ModelNumber));
  SetLabel(p.year, PlayerPrefs::GetString(PlayerPrefsHandler::YearNumber));
  SetLabel(p.driven, PlayerPrefs::GetString(PlayerPrefsHandler::Kilometer));
  if (p.price) p.price->interactable = true;
  SetLabel(p.pitch, PitchText(p.price ? p.price->text : PlainNumber(GameConstants::CarPrice)));
  SetShown(p.record, true);
  SetShown(p.recordButtons, true);
  SetShown(p.notOnSale, false);
  SetShown(p.noCarText, false);
}

void ListingEditor::SetPitch(const Parts& p) { SetLabel(p.pitch, PitchText(p.price ? p.price->text : std::string())); }

// Opens only the title for editing; the price field is left alone, as StoreTitle unlocks it.
void ListingEditor::ShowCarInHand(const Parts& p, bool notOnSale) {
  SetShown(p.notOnSale, notOnSale);
  SetShown(p.record, true);
  SetShown(p.recordButtons, true);
  if (p.title) p.title->interactable = true;
  SetShown(p.noCarText, false);
}

void ListingEditor::ShowCard(const Parts& p, const std::string& brand, const std::string& model,
                             const std::string& year, const std::string& driven) {
  SetLabel(p.brand, brand);
  SetLabel(p.model, model);
  SetLabel(p.year, year);
  SetLabel(p.driven, driven);
}

eng::SceneObject* ListingEditor::AddSoldCard(const Parts& p, eng::SceneObject* records) {
  if (!p.record) return nullptr;
  // The copy takes the card as it stands now, so call this before the card is changed for another
  // car. It is switched on explicitly because the original may be hidden.
  eng::SceneObject* card = eng::SceneObject::Instantiate(*p.record, records);
  if (card) card->SetActive(true);
  return card;
}

// Resets widgets only; the saved title and the prices in GameConstants are left for the caller to
// deal with.
void ListingEditor::Clear(const Parts& p) {
  SetShown(p.notOnSale, true);
  SetShown(p.record, false);
  SetShown(p.recordButtons, false);
  SetShown(p.putOnSale, false);
  SetShown(p.presetButton, false);
  SetShown(p.presetPanel, false);
  for (const eng::Ref<eng::Text>* t : {&p.driven, &p.model, &p.year, &p.brand}) SetLabel(*t, "");
  if (p.title) {
    p.title->SetText("");
    p.title->interactable = false;
  }
  if (p.price) {
    ShowInInput(*p.price, kNoPriceText);
    p.price->interactable = false;
  }
  SetShown(p.noCarText, true);
}

}  // namespace game
