// The words of the phone services speak the language played: the "no video" alert and its button,
// and the toasts of a failed screenshot and of a failed save. English keeps its words; every other
// shipped language shows its own from its language file.
#include "engine/local/LocalAlertService.h"
#include "engine/local/LocalShareService.h"
#include "engine/local/LocalTexts.h"
#include "engine/local/Toast.h"
#include "game/data/ServiceLabels.h"
#include "game/services/AdsManager.h"
#include "game/support/GameDataFixture.h"

namespace pictavo {
namespace {

class FailingCapture : public HeadlessPlatform {
public:
    bool CaptureScreenshot(const std::string&) override { return false; }
};

class ServiceWordsLanguage : public testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        config.Languages = {"english", "spanish", "turkish", "german", "french", "portuguese"};
        for (const std::string& language : config.Languages) {
            const auto text = Files::ReadAll(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets/" + language + ".json");
            ASSERT_TRUE(text) << language;
            InstallText(language, *text);
        }
        LocalTexts::SetLookup(ServiceLabel); // as the app hands it to the services
    }
    void TearDown() override {
        LocalTexts::SetLookup({});
        GameDataFixture::TearDown();
    }
    void Play(const std::string& language) {
        Engine::Get().Reset();
        PlayerPrefs::SetString(DataManager::LanguageKey, language);
        Boot();
        ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        backend.Frame();
    }
    AdsManager* ads = nullptr;
};

TEST_F(ServiceWordsLanguage, TheAdAlertItsButtonAndTheToastsAreInTheLanguagePlayed) {
    struct Case { const char *language, *title, *message, *ok, *shareFailed, *saveFailed; };
    const Case cases[] = {
        {"english", "Error loading Ad", "Can't load Ad", "OK", "Screenshot could not be saved; message copied",
         "Progress can't be saved"},
        {"spanish", "Error al cargar el anuncio", "No se puede cargar el anuncio", "ACEPTAR",
         "No se pudo guardar la captura; mensaje copiado", "No se puede guardar el progreso"},
        {"turkish", "Reklam yüklenemedi", "Reklam yüklenemiyor", "TAMAM", "Ekran görüntüsü kaydedilemedi; mesaj kopyalandı",
         "İlerleme kaydedilemiyor"},
        {"german", "Werbung konnte nicht geladen werden", "Werbung kann nicht geladen werden", "OK",
         "Bildschirmfoto konnte nicht gespeichert werden; Nachricht kopiert", "Fortschritt kann nicht gespeichert werden"},
        {"french", "Erreur de chargement de la publicité", "Impossible de charger la publicité", "OK",
         "Impossible d’enregistrer la capture\u202F; message copié", "Impossible d’enregistrer la progression"},
        {"portuguese", "Erro ao carregar o anúncio", "Não foi possível carregar o anúncio", "OK",
         "Não foi possível salvar a captura; mensagem copiada", "Não foi possível salvar o progresso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Play(c.language);
        backend.alert.alerts.clear();
        backend.ads.rewardedReady = false;
        ads->ShowRewardVideoAd(AdCallType::EARN_COINS);
        ASSERT_EQ(backend.alert.alerts.size(), 1u);
        EXPECT_EQ(backend.alert.alerts[0].title, c.title);
        EXPECT_EQ(backend.alert.alerts[0].message, c.message);

        LocalAlertService alert;
        alert.ShowAlert(c.title, c.message);
        GameObject* shown = Engine::Get().PersistentRoot()->children().back().get();
        EXPECT_EQ(shown->FindDeep("AlertOK")->FindDeep("Text")->GetComponent<Text>()->text, c.ok);

        FailingCapture platform;
        Engine::Get().services().platform = &platform;
        LocalShareService().ShareScreenshot("gameplay", "m", "");
        EXPECT_EQ(Toast::Current(), c.shareFailed);
        backend.Install();

        EXPECT_EQ(LocalTexts::Get("save_failed", "Progress can't be saved"), c.saveFailed);
        EXPECT_FALSE(Log::Contains("the English text is shown"));
    }
}

} // namespace
} // namespace pictavo
