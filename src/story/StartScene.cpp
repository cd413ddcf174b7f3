/*
 * Sets the volume before starting the title music, then closes the two windows that may still be
 * open from the story.
 */
#include "story/StartScene.h"

#include "core/AudioMgr.h"
#include "platform/scene/Reflect.h"
#include "player/EnergyTankWnd.h"
#include "story/DialogueWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(StartScene) { t.Field("music", &StartScene::music); }

void StartScene::Start() {
    AudioMgr* audio = AudioMgr::Instance();
    audio->SetMusicVolume(1);
    audio->SetMusic(music);
    UIMgr* ui = UIMgr::Instance();
    ui->CloseView<EnergyTankWnd>();
    ui->CloseView<DialogueWnd>();
}

}  // namespace upshot
