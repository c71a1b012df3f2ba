/*
 * Supplies Swedish wording for texts that Qt's classes look up, from a table compiled into the
 * program. The first lookup turns the table into a hash keyed by context and source text together,
 * and later lookups only read that hash. Once the translator is installed in the application
 * object, Qt asks it whenever a text is translated, and a null string from it passes the question
 * on to the next translator.
 */
#include "platform/desktop/widgets/SwedishQtTexts.h"

#include <QCoreApplication>
#include <QHash>

namespace kalvento::desktop {

namespace {

// One row of the table. The pointers refer to string literals, so a row owns nothing and the array
// can be constexpr. In the texts, "&" marks the mnemonic letter and has to sit before a letter of
// the Swedish wording ("File &name:" becomes "Fil&namn:"), and "%1" must survive translation
// because the caller fills it in afterwards.
struct Text {
    // The name of the class that asks, with its namespaces, as the row for CheckedFileDialog
    // shows. It is compared whole, so a bare class name would not match there.
    const char* context;
    // Compared byte for byte, so blanks, dots and "&" count: in the QFileDialog context "Show " is
    // found with its trailing blank, while "Show" is not.
    const char* source;
    // UTF-16, as QString stores it, so the Swedish letters need no decoding from a narrow
    // encoding.
    const char16_t* swedish;
};

// By Qt's translation contexts; the source texts are Qt's own, character for
// character.
constexpr Text Texts[] = {
    // Standard buttons, as the generic and the GNOME themes name them.
    {"QPlatformTheme", "OK", u"OK"},
    {"QPlatformTheme", "Save", u"Spara"},
    {"QPlatformTheme", "Save All", u"Spara alla"},
    {"QPlatformTheme", "Open", u"Öppna"},
    {"QPlatformTheme", "&Yes", u"&Ja"},
    {"QPlatformTheme", "Yes to &All", u"Ja till &alla"},
    {"QPlatformTheme", "&No", u"&Nej"},
    {"QPlatformTheme", "N&o to All", u"N&ej till alla"},
    {"QPlatformTheme", "Abort", u"Avbryt"},
    {"QPlatformTheme", "Retry", u"Försök igen"},
    {"QPlatformTheme", "Ignore", u"Ignorera"},
    {"QPlatformTheme", "Close", u"Stäng"},
    {"QPlatformTheme", "Cancel", u"Avbryt"},
    {"QPlatformTheme", "Discard", u"Släng"},
    {"QPlatformTheme", "Help", u"Hjälp"},
    {"QPlatformTheme", "Apply", u"Verkställ"},
    {"QPlatformTheme", "Reset", u"Återställ"},
    {"QPlatformTheme", "Restore Defaults", u"Återställ standardvärden"},
    {"QGnomeTheme", "OK", u"OK"},
    {"QGnomeTheme", "&OK", u"&OK"},
    {"QGnomeTheme", "&Save", u"&Spara"},
    {"QGnomeTheme", "&Cancel", u"&Avbryt"},
    {"QGnomeTheme", "&Close", u"&Stäng"},
    {"QGnomeTheme", "Close without Saving", u"Stäng utan att spara"},
    {"QDialogButtonBox", "OK", u"OK"},
    {"QDialog", "What's This?", u"Vad är det här?"},
    {"QMessageBox", "Show Details...", u"Visa detaljer..."},
    {"QMessageBox", "Hide Details...", u"Dölj detaljer..."},

    // The file dialog.
    {"QFileDialog", "Look in:", u"Leta i:"},
    {"QFileDialog", "File &name:", u"Fil&namn:"},
    {"QFileDialog", "Files of type:", u"Filformat:"},
    {"QFileDialog", "Directory:", u"Mapp:"},
    {"QFileDialog", "&Open", u"&Öppna"},
    {"QFileDialog", "&Save", u"&Spara"},
    {"QFileDialog", "&Choose", u"&Välj"},
    {"QFileDialog", "Open", u"Öppna"},
    {"QFileDialog", "Save As", u"Spara som"},
    {"QFileDialog", "Find Directory", u"Sök mapp"},
    {"QFileDialog", "Back", u"Bakåt"},
    {"QFileDialog", "Go back", u"Gå bakåt"},
    {"QFileDialog", "Forward", u"Framåt"},
    {"QFileDialog", "Go forward", u"Gå framåt"},
    {"QFileDialog", "Parent Directory", u"Överordnad mapp"},
    {"QFileDialog", "Go to the parent directory", u"Gå till den överordnade mappen"},
    {"QFileDialog", "Create New Folder", u"Skapa ny mapp"},
    {"QFileDialog", "Create a New Folder", u"Skapa en ny mapp"},
    {"QFileDialog", "List View", u"Lista"},
    {"QFileDialog", "Change to list view mode", u"Visa som lista"},
    {"QFileDialog", "Detail View", u"Detaljer"},
    {"QFileDialog", "Change to detail view mode", u"Visa med detaljer"},
    {"QFileDialog", "Sidebar", u"Sidopanel"},
    {"QFileDialog", "List of places and bookmarks", u"Platser och bokmärken"},
    {"QFileDialog", "Files", u"Filer"},
    {"QFileDialog", "Directories", u"Mappar"},
    {"QFileDialog", "Recent Places", u"Senaste platser"},
    {"QFileDialog", "Remove", u"Ta bort"},
    {"QFileDialog", "&Rename", u"&Byt namn"},
    {"QFileDialog", "&Delete", u"&Ta bort"},
    {"QFileDialog", "Delete", u"Ta bort"},
    {"QFileDialog", "Show &hidden files", u"Visa &dolda filer"},
    {"QFileDialog", "&New Folder", u"&Ny mapp"},
    {"QFileDialog", "New Folder", u"Ny mapp"},
    {"QFileDialog", "Show ", u"Visa "},
    {"QFileDialog", "All Files (*)", u"Alla filer (*)"},
    {"QFileDialog", "All files (*)", u"Alla filer (*)"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     u"%1 finns redan.\nVill du ersätta den?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     u"%1\nFilen hittades inte.\nKontrollera att rätt filnamn angavs."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     u"%1\nMappen hittades inte.\nKontrollera att rätt mappnamn angavs."},
    {"QFileDialog", "Are you sure you want to delete '%1'?", u"Vill du verkligen ta bort '%1'?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     u"'%1' är skrivskyddad.\nVill du ta bort den ändå?"},
    {"QFileDialog", "Could not delete directory.", u"Det gick inte att ta bort mappen."},
    // The checks that the program's own file dialog adds.
    {"kalvento::desktop::CheckedFileDialog",
     "%1\nThe file is read-only.\nPlease choose another file name.",
     u"%1\nFilen är skrivskyddad.\nVälj ett annat filnamn."},

    // What the file dialog lists.
    {"QFileSystemModel", "Name", u"Namn"},
    {"QFileSystemModel", "Size", u"Storlek"},
    {"QFileSystemModel", "Type", u"Typ"},
    {"QFileSystemModel", "Kind", u"Typ"},
    {"QFileSystemModel", "Date Modified", u"Ändrad"},
    {"QFileSystemModel", "My Computer", u"Den här datorn"},
    {"QFileSystemModel", "Computer", u"Dator"},
    {"QFileSystemModel", "Invalid filename", u"Ogiltigt filnamn"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters "
     "or no punctuation marks.",
     u"<b>Namnet \"%1\" kan inte användas.</b><p>Försök med ett annat namn, med färre tecken "
     u"eller utan skiljetecken."},
    {"QAbstractFileIconProvider", "Drive", u"Enhet"},
    {"QAbstractFileIconProvider", "File", u"Fil"},
    {"QAbstractFileIconProvider", "File Folder", u"Filmapp"},
    {"QAbstractFileIconProvider", "Folder", u"Mapp"},
    {"QAbstractFileIconProvider", "Shortcut", u"Genväg"},
    {"QAbstractFileIconProvider", "Alias", u"Alias"},
    {"QAbstractFileIconProvider", "Unknown", u"Okänd"},
    {"QAbstractFileIconProvider", "%1 File", u"%1-fil"},

    // The edit menu of text fields.
    {"QLineEdit", "&Undo", u"&Ångra"},
    {"QLineEdit", "&Redo", u"&Gör om"},
    {"QLineEdit", "Cu&t", u"Klipp &ut"},
    {"QLineEdit", "&Copy", u"&Kopiera"},
    {"QLineEdit", "&Paste", u"K&listra in"},
    {"QLineEdit", "Delete", u"Ta bort"},
    {"QLineEdit", "Select All", u"Markera allt"},
};

// Byte 4 between the two texts keeps their boundary in the key. Without it the pairs ("AB", "C")
// and ("A", "BC") would share one key. Table rows and lookups must both build their keys here, or
// they would not meet.
QByteArray keyOf(const char* context, const char* source)
{
    return QByteArray(context) + '\x04' + QByteArray(source);
}

// The table as a hash, built at the first call and shared by the later ones. A second row with the
// same context and source would silently replace the first, since insert() overwrites.
const QHash<QByteArray, QString>& catalogue()
{
    // The language runs this initialiser once, and a thread that arrives meanwhile waits for it to
    // finish. The hash is const afterwards, so lookups from several threads only read it.
    static const QHash<QByteArray, QString> texts = [] {
        QHash<QByteArray, QString> result;
        // fromUtf16 reads up to the terminating zero and copies, so the hash owns its Swedish
        // texts and returned strings do not depend on the table.
        for (const Text& text : Texts)
            result.insert(keyOf(text.context, text.source), QString::fromUtf16(text.swedish));
        return result;
    }();
    return texts;
}

} // namespace

// Ignores the disambiguation and the count: within one context a source text has a single Swedish
// wording, and no plural form is chosen.
QString SwedishQtTranslator::translate(const char* context, const char* sourceText, const char*,
                                       int) const
{
    // The null string returned here is how a translator tells Qt that it has no entry; an empty
    // but non-null string would count as a translation.
    if (!context || !sourceText)
        return {};
    // For an unknown key value() returns a default-constructed QString, which is null, so Qt goes
    // on to the next translator and shows the source text if none knows it.
    return catalogue().value(keyOf(context, sourceText));
}

void installSwedishQtTexts()
{
    // Returning before the static below is created leaves a later call, made once the application
    // exists, free to install the translator as usual.
    if (!QCoreApplication::instance())
        return;
    // Static because installTranslator() keeps the pointer without taking ownership, so the object
    // has to outlive this call.
    static SwedishQtTranslator translator;
    // Qt asks the most recently installed translator first, so one installed after this one takes
    // precedence for texts that both know.
    QCoreApplication::installTranslator(&translator); // a second time changes nothing
}

} // namespace kalvento::desktop
