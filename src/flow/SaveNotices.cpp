/*
 * Turns the preference store's notices into messages in the shared pop-up. Update polls the store,
 * TextsOf picks the wording from a table by the notice's kind, and the pop-up's own queue shows
 * several notices one after another.
 */
#include "flow/SaveNotices.h"

#include "flow/PopUpPanel.h"
#include "flow/SharedUIManager.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"

namespace Game {

namespace {
using Kind = platform::PreferenceStore::Notice::Kind;

// One row for a kind of notice: preset keys, each with the text used as its fallback. A "{0}" in
// the message takes the notice's detail; a message without it shows no reason.
struct NoticeText {
    Kind kind;
    const char* titleKey;
    const char* title;
    const char* messageKey;
    const char* message;
};

const NoticeText NOTICE_TEXTS[] = {
    {Kind::CannotSave, "SAVE_FAILED_TITLE", "Progress Not Saved", "SAVE_FAILED_MESSAGE",
     "Your progress could not be saved ({0}). What was saved before is kept, and the game tries again with every "
     "change."},
    {Kind::NotOpened, "SAVE_NOT_OPENED_TITLE", "Playing Without Saving", "SAVE_NOT_OPENED_MESSAGE",
     "The save file cannot be opened ({0}). It is left as it is, and nothing you do now is saved."},
    {Kind::OtherCopy, "SAVE_OTHER_COPY_TITLE", "Playing Without Saving", "SAVE_OTHER_COPY_MESSAGE",
     "Another copy of the game is using this save. Nothing you do in this one is saved; close the other copy and "
     "start again to keep your progress."},
    {Kind::RestoredBackup, "SAVE_RESTORED_TITLE", "Progress Restored", "SAVE_RESTORED_MESSAGE",
     "The save file was damaged. Your progress was read back from the last good copy, which may lack the very "
     "last change."},
    {Kind::StartedOver, "SAVE_LOST_TITLE", "Progress Lost", "SAVE_LOST_MESSAGE",
     "The save file and its backup could not be read ({0}), so the game starts over. The damaged file is kept "
     "beside the save."},
    {Kind::NoSaveFolder, "SAVE_NO_FOLDER_TITLE", "Playing Without Saving", "SAVE_NO_FOLDER_MESSAGE",
     "The save folder cannot be made ({0}), so nothing you do now is saved."},
};
} // namespace

SaveNotices::Texts SaveNotices::TextsOf(const platform::PreferenceStore::Notice& notice) {
    using Text = Tovak::Presets::PresetValue<std::string>;
    using Tovak::Presets::TextFormat;
    for (const auto& t : NOTICE_TEXTS)
        if (t.kind == notice.kind)
            return {Text(t.titleKey, t.title).Value(),
                    TextFormat::Format(Text(t.messageKey, t.message).Value(), TextFormat::Arg(notice.detail))};
    // A kind with no row in the table still reaches the player, as its bare detail under an empty
    // title.
    return {"", notice.detail};
}

void SaveNotices::Update() {
    auto* shared = SharedUIManager::Instance();
    // Leaves before the notices are taken, so they stay in the store until there is a pop-up to
    // show them in.
    if (!shared) return;
    auto notices = platform::Prefs::Store().TakeNotices();
    for (const auto& notice : notices) {
        const Texts texts = TextsOf(notice);
        // Does not wait for the player: a second notice of the same frame is queued behind the
        // first.
        SharedUIManager::GetPopUpPanel().ShowAsInfo(texts.title, texts.message);
    }
}

} // namespace Game
