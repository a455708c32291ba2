// Texts of the strings files, written for parents in each language.
#include "content/src/strings/Strings.h"

#include <map>

namespace contentgen::strings {

namespace {
// One row per key; columns in the order of languages().
struct Row {
    // Written unescaped into the name attribute by stringsXml(), so it must not contain XML
    // special characters.
    const char* key;
    // texts[i] belongs to languages()[i]. A row may be shorter than the language list: text() then
    // returns an empty string and missingTexts() reports the gap.
    std::vector<std::string> texts;
};

// This order is the only link between a text and its language. Inserting or moving a code here
// means doing the same in every table row and in kNotInstalled; otherwise texts silently appear
// under the wrong language. Appending a code is gentler, because the absent cells show up in
// missingTexts().
const std::vector<std::string> kLanguages = {"en", "zh", "fr", "it", "de", "es", "ru", "ko", "ja", "hu", "pt", "ar", "nl"};

// "<app> is not installed on this device." per language, with %s for the app.
const std::vector<std::string> kNotInstalled = {
    "%s is not installed on this device.",
    "此设备上未安装%s。",
    "%s n'est pas installé sur cet appareil.",
    "%s non è installato su questo dispositivo.",
    "%s ist auf diesem Gerät nicht installiert.",
    "%s no está instalado en este dispositivo.",
    "Приложение %s не установлено на этом устройстве.",
    "이 기기에 %s 앱이 설치되어 있지 않습니다.",
    "この端末には%sがインストールされていません。",
    "A(z) %s nincs telepítve erre az eszközre.",
    "O %s não está instalado neste dispositivo.",
    "تطبيق %s غير مثبت على هذا الجهاز.",
    "%s is niet geïnstalleerd op dit apparaat.",
};

// Makes a whole table row from one app name. The result follows the order of kNotInstalled, which
// must match kLanguages, and the name is inserted unchanged in each language.
std::vector<std::string> notInstalled(const std::string& app) {
    std::vector<std::string> out;
    for (const std::string& pattern : kNotInstalled) {
        std::string s = pattern;
        // Replaces only the first placeholder, wherever the language's word order puts it. Every
        // pattern needs one: without it find() returns npos and replace() throws
        // std::out_of_range.
        s.replace(s.find("%s"), 2, app);
        out.push_back(s);
    }
    return out;
}

// The table is built on the first call rather than at start-up, because its last rows call
// notInstalled(), which needs kNotInstalled to be constructed. Calling this from a static
// initialiser in another source file could break that order. Row order here is also the order of
// keys() and of the generated XML.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"alert_title_info",
         {"Information", "提示", "Information", "Informazioni", "Hinweis", "Información", "Информация", "알림", "お知らせ",
          "Tájékoztatás", "Informação", "معلومات", "Informatie"}},
        {"btn_ok", {"OK", "确定", "OK", "OK", "OK", "Aceptar", "ОК", "확인", "OK", "OK", "OK", "حسنًا", "OK"}},
        {"camera_access_denied",
         {"The camera cannot be used. Please allow camera access in the device settings.",
          "无法使用相机。请在设备设置中允许访问相机。",
          "L'appareil photo n'est pas accessible. Veuillez autoriser l'accès à l'appareil photo dans les réglages de l'appareil.",
          "Impossibile usare la fotocamera. Consenti l'accesso alla fotocamera nelle impostazioni del dispositivo.",
          "Die Kamera kann nicht verwendet werden. Bitte erlaube den Kamerazugriff in den Geräteeinstellungen.",
          "No se puede usar la cámara. Permite el acceso a la cámara en los ajustes del dispositivo.",
          "Камера недоступна. Разрешите доступ к камере в настройках устройства.",
          "카메라를 사용할 수 없습니다. 기기 설정에서 카메라 접근을 허용해 주세요.",
          "カメラを使用できません。端末の設定でカメラへのアクセスを許可してください。",
          "A kamera nem használható. Engedélyezze a kamera elérését az eszköz beállításaiban.",
          "Não é possível usar a câmera. Permita o acesso à câmera nas configurações do dispositivo.",
          "لا يمكن استخدام الكاميرا. يُرجى السماح بالوصول إلى الكاميرا من إعدادات الجهاز.",
          "De camera kan niet worden gebruikt. Sta toegang tot de camera toe in de instellingen van het apparaat."}},
        {"required_camera",
         {"This needs a camera, but this device has none available.",
          "此功能需要相机，但此设备没有可用的相机。",
          "Cette fonction nécessite un appareil photo, mais aucun n'est disponible sur cet appareil.",
          "Questa funzione richiede una fotocamera, ma su questo dispositivo non ce n'è una disponibile.",
          "Dafür wird eine Kamera benötigt, aber auf diesem Gerät ist keine verfügbar.",
          "Esta función necesita una cámara, pero este dispositivo no tiene ninguna disponible.",
          "Для этого нужна камера, но на этом устройстве она недоступна.",
          "카메라가 필요한 기능이지만 이 기기에서는 사용할 수 있는 카메라가 없습니다.",
          "この機能にはカメラが必要ですが、この端末では使用できるカメラがありません。",
          "Ehhez kamera szükséges, de ezen az eszközön nem érhető el kamera.",
          "Esta função precisa de uma câmera, mas este dispositivo não tem nenhuma disponível.",
          "تحتاج هذه الميزة إلى كاميرا، لكن لا تتوفر كاميرا على هذا الجهاز.",
          "Hiervoor is een camera nodig, maar op dit apparaat is er geen beschikbaar."}},
        {"exit_program",
         {"Press back again to close the app.", "再按一次返回键即可退出应用。",
          "Appuyez encore une fois sur retour pour fermer l'application.",
          "Premi di nuovo Indietro per chiudere l'app.", "Drücke noch einmal auf Zurück, um die App zu schließen.",
          "Pulsa atrás otra vez para cerrar la aplicación.", "Нажмите «Назад» ещё раз, чтобы закрыть приложение.",
          "뒤로 버튼을 한 번 더 누르면 앱이 종료됩니다.", "もう一度戻るボタンを押すとアプリを終了します。",
          "Nyomja meg még egyszer a Vissza gombot az alkalmazás bezárásához.",
          "Toque em voltar mais uma vez para fechar o aplicativo.",
          "اضغط على زر الرجوع مرة أخرى لإغلاق التطبيق.", "Druk nog een keer op terug om de app te sluiten."}},
        {"title_confirm",
         {"Please confirm", "请确认", "Confirmation", "Conferma", "Bitte bestätigen", "Confirmación", "Подтверждение",
          "확인", "確認", "Megerősítés", "Confirmação", "تأكيد", "Bevestigen"}},
        {"review_dlg_msg",
         {"Is your child enjoying coloring? Please rate the app and help other parents find it!",
          "孩子喜欢涂色吗？请为本应用评分，帮助其他家长找到它！",
          "Votre enfant aime colorier ? Donnez une note à l'application pour aider d'autres parents à la trouver !",
          "Al tuo bambino piace colorare? Valuta l'app e aiuta altri genitori a trovarla!",
          "Macht Ihrem Kind das Ausmalen Spaß? Bewerten Sie die App und helfen Sie anderen Eltern, sie zu finden!",
          "¿Tu peque disfruta coloreando? ¡Valora la aplicación y ayuda a otros padres a encontrarla!",
          "Вашему ребёнку нравится раскрашивать? Оцените приложение, чтобы его нашли и другие родители!",
          "아이가 색칠 놀이를 즐기고 있나요? 앱을 평가해 주시면 다른 부모님들도 쉽게 찾을 수 있어요!",
          "お子さまはぬりえを楽しんでいますか？アプリを評価して、ほかの保護者の方にも教えてください！",
          "Szeret színezni a gyermeke? Értékelje az alkalmazást, hogy más szülők is megtalálják!",
          "Seu filho está gostando de colorir? Avalie o aplicativo e ajude outros pais a encontrá-lo!",
          "هل يستمتع طفلك بالتلوين؟ قيّم التطبيق وساعد الآباء الآخرين في العثور عليه!",
          "Kleurt uw kind graag? Beoordeel de app en help andere ouders hem te vinden!"}},
        {"review_dlg_later",
         {"Later", "以后再说", "Plus tard", "Più tardi", "Später", "Más tarde", "Позже", "나중에", "あとで", "Később",
          "Mais tarde", "لاحقًا", "Later"}},
        {"review_dlg_rate",
         {"Rate now", "去评分", "Noter", "Valuta ora", "Jetzt bewerten", "Valorar ahora", "Оценить", "평가하기",
          "評価する", "Értékelem", "Avaliar agora", "قيّم الآن", "Nu beoordelen"}},
        {"photo_saved_success_msg",
         {"The picture was saved to your photo album.", "图片已保存到相册。",
          "L'image a été enregistrée dans votre album photo.", "L'immagine è stata salvata nell'album foto.",
          "Das Bild wurde im Fotoalbum gespeichert.", "La imagen se ha guardado en tu álbum de fotos.",
          "Картинка сохранена в фотоальбом.", "그림이 사진 앨범에 저장되었습니다.", "絵をアルバムに保存しました。",
          "A kép a fotóalbumba került.", "A imagem foi salva no seu álbum de fotos.", "تم حفظ الصورة في ألبوم الصور.",
          "De tekening is opgeslagen in je fotoalbum."}},
        {"photo_access_denied_msg",
         {"The picture could not be saved. Please allow access to photos in the device settings.",
          "无法保存图片。请在设备设置中允许访问照片。",
          "L'image n'a pas pu être enregistrée. Veuillez autoriser l'accès aux photos dans les réglages de l'appareil.",
          "Impossibile salvare l'immagine. Consenti l'accesso alle foto nelle impostazioni del dispositivo.",
          "Das Bild konnte nicht gespeichert werden. Bitte erlaube den Zugriff auf Fotos in den Geräteeinstellungen.",
          "No se ha podido guardar la imagen. Permite el acceso a las fotos en los ajustes del dispositivo.",
          "Не удалось сохранить картинку. Разрешите доступ к фото в настройках устройства.",
          "그림을 저장할 수 없습니다. 기기 설정에서 사진 접근을 허용해 주세요.",
          "絵を保存できませんでした。端末の設定で写真へのアクセスを許可してください。",
          "A képet nem sikerült menteni. Engedélyezze a fotók elérését az eszköz beállításaiban.",
          "Não foi possível salvar a imagem. Permita o acesso às fotos nas configurações do dispositivo.",
          "تعذّر حفظ الصورة. يُرجى السماح بالوصول إلى الصور من إعدادات الجهاز.",
          "De tekening kon niet worden opgeslagen. Sta toegang tot foto's toe in de instellingen van het apparaat."}},
        {"fb_notinstalled_for_aos", notInstalled("Facebook")},
        {"tw_notinstalled_for_aos", notInstalled("Twitter")},
        {"ig_notinstalled_for_aos", notInstalled("Instagram")},
        {"ks_notinstalled_for_aos", notInstalled("KakaoStory")},
        {"gp_notinstalled_for_aos", notInstalled("Google")},
        {"sw_notinstalled", notInstalled("Weibo")},
    };
    return table;
}

// Returns the replacement for one byte; the caller does the appending. Two layers meet here:
// entities protect characters that XML would read as markup, while backslash sequences are meant
// for Android's string resources, which interpret them after the XML has been parsed.
std::string appendEscapedChar(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    // An apostrophe is legal in XML text, but Android requires it to be escaped in a string
    // resource. Many French and Italian texts depend on this: L'image becomes L\'image.
    case '\'': return "\\'";
    // Written as a backslash and the letter n, since Android collapses a real line break in a
    // resource into a space.
    case '\n': return "\\n";
    case '\t': return "\\t";
    // Bytes of multi-byte UTF-8 characters pass through here unchanged. They all have the high bit
    // set, so none can be mistaken for the ASCII characters above, and working byte by byte does
    // not damage Korean or Arabic text.
    default: return std::string(1, c);
    }
}
}  // namespace

// The position of a code in this list is its column in the table, not a ranking or an alphabetical
// order.
const std::vector<std::string>& languages() { return kLanguages; }

std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (const Row& row : rows()) out.push_back(row.key);
    return out;
}

// Looks up the row by key, then the column by language: "btn_ok" with "es" reaches column 5,
// "Aceptar". An unknown key, an unknown language and an absent cell all give an empty string, so a
// caller cannot tell them apart. There is no fallback to English here.
std::string text(const std::string& key, const std::string& language) {
    for (const Row& row : rows()) {
        // Compares contents, not pointers, since `key` is a std::string. The search goes on after
        // a matching row that lacks the language, so if a key were listed twice, the first row
        // with that column would win.
        if (key != row.key) continue;
        // The second bound protects short rows, whose last columns do not exist.
        for (size_t i = 0; i < kLanguages.size() && i < row.texts.size(); ++i)
            if (kLanguages[i] == language) return row.texts[i];
    }
    return {};
}

// Checks every row against every language and lists gaps as key/language, such as "btn_ok/nl". An
// empty result means that each cell has some text. It does not notice surplus columns or texts
// placed under the wrong language.
std::vector<std::string> missingTexts() {
    std::vector<std::string> out;
    for (const Row& row : rows())
        for (size_t i = 0; i < kLanguages.size(); ++i)
            if (i >= row.texts.size() || row.texts[i].empty()) out.push_back(std::string(row.key) + "/" + kLanguages[i]);
    return out;
}

// Apply this exactly once to plain text. Each input byte is replaced independently, so the
// ampersands it produces are not escaped again within the call, but a second call would turn &lt;
// into &amp;lt;.
std::string escapeText(const std::string& text) {
    std::string out;
    for (char c : text) out += appendEscapedChar(c);
    return out;
}

// Builds the complete resource file for one language, with entries in table order. An unsupported
// code is not an error: every lookup comes back empty and the result is a valid file whose
// resources element has no strings.
std::string stringsXml(const std::string& language) {
    // An empty language selects English, which suits the default resource file that carries no
    // language code.
    const std::string lang = language.empty() ? "en" : language;
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n";
    for (const Row& row : rows()) {
        const std::string value = text(row.key, lang);
        // A missing translation is left out rather than written as an empty string. Android then
        // falls back to the entry in the default resources, whereas an empty entry would be shown
        // as blank text.
        if (value.empty()) continue;
        // Escaping happens only here, at output, so text() and the table keep readable, unescaped
        // strings.
        xml += "    <string name=\"" + std::string(row.key) + "\">" + escapeText(value) + "</string>\n";
    }
    xml += "</resources>\n";
    return xml;
}

}  // namespace contentgen::strings
