/*
 * Holds the Swedish help texts for eleven settings controls and hands them out by control name.
 * One table pairs each name with its text: optionsHelpControls walks it to list the names, and
 * optionsHelpText searches it for a single text. Because both read the same table, each name in
 * the list has a text to go with it. The table is constant once built, so the two functions can be
 * called in any order.
 */
#include "shell/settings/OptionsHelpTexts.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// "\r" is the carriage return on its own that the texts were written with.
const std::array<std::pair<QString, QString>, 11>& helpTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls. C++ guarantees that a local static is initialised once, even when
    // threads arrive together. The size is part of the type and is repeated in the return type: a
    // twelfth entry does not compile until both say 12, while removing one without lowering them
    // leaves a pair of empty strings, whose empty name optionsHelpControls would list too.
    static const std::array<std::pair<QString, QString>, 11> texts = {{
        {u"txtBlockNameFilter"_s,
         u"Blocknamnsfiltret används för att minska ned antalet träffar i ritningarna och "
         u"därmed snabba upp översättningsprocessen. Standardvärdet är * vilket medför "
         u"att alla attributblock genomsöks efter översättningsbara texter. \r\rVill man "
         u"exempelvis endast bearbeta block som inleds med TSMB anger man TSMB* i "
         u"skrivrutan."_s},
        {u"txtStringPrefix"_s,
         u"Textsträngsprefix finns som inställning för att kunna skapa tvåspråkiga "
         u"ritningar. Genom att duplicera alla texter man vill ha i två språk och "
         u"därefter redigera texten som ska översättas så att den inleds med tecknet ni "
         u"anger här kommer Kalvento endast översätta de som inleds med rätt prefix. "
         u"Övriga förblir orörda.\r\rMed två texter i ritningen 'RULLBANA A2' och "
         u"'$RULLBANA A2' och strängprefixet angivet till $ kommer texten som inleds med "
         u"$-tecknet översättas medan den andra inte påverkas."_s},
        {u"txtTagFilter"_s,
         u"Taglistan används för att begränsa antalet träffar i ritningarna och därmed "
         u"snabba upp översättningsprocessen. Om rutan lämnas tom kommer samtliga "
         u"attribut i attributblocken genomsökas efter översättningsbara texter. I "
         u"funktionen 'Skapa ordlista från ritningar' styrs vilka attribut som ska läsas "
         u"av när ordlistan skapas. \r\rAnvänd funktionen för att ändra attribut i CAD:en "
         u"för att kontrollera vilka tagar attributen har."_s},
        {u"txtFormName"_s,
         u"Används endast av funktionen 'Skapa ordlista från ritningar' i kombination med "
         u"inställningen 'Attributtag bladnummer'. När valda ritningar avsöks efter "
         u"texter till ordlistan hänvisas det till sida/bladnummer som texten förekommer "
         u"på. För att läsa ut bladnumret anges 'Ritningshuvudets blocknamn' och "
         u"'Attributtag bladnummer'. Standarsvärdet är TSMB000, som är blocknamnetpå "
         u"ritningshuvudet i Tessmark."_s},
        {u"txtPageTag"_s,
         u"Används endast av funktionen 'Skapa ordlista från ritningar' i kombination med "
         u"inställningen 'Ritningshuvudets blocknamn'. När valda ritningar avsöks efter "
         u"texter till ordlistan hänvisas det till sida/bladnummer som texten förekommer "
         u"på. För att läsa ut bladnumret anges 'Ritningshuvudets blocknamn' och "
         u"'Attributtag bladnummer'.Standarsvärdet är BLAD, som är attributtagenför "
         u"bladnummer i Tessmark."_s},
        {u"txtMinLengthExport"_s,
         u"Används endast av funktionen 'Skapa ordlista från ritningar'. Här anges "
         u"minimilängd på en textsträng för att den ska inkluderas i ordlistan som "
         u"skapas. Standardvärdet är 6 tecken. Sätt ett värde som gör att inte oönskade, "
         u"korta texter hamnar i ordlistan."_s},
        {u"chkTexts"_s,
         u"Med rutan ikryssad bearbetas även texter i ritningarna, som annars ignoreras."_s},
        {u"chkSingleTranslation"_s,
         u"Med rutan ikryssad testas varje text i ritningen mot samtliga ord i ordlistan. "
         u"Om rutan ej är ikryssad avslutas översättning av en text så snart ett ord i "
         u"ordlistan använts för översättning, vilket ger en snabbare översättning, men "
         u"samtidigt en risk för att allt inte blir korrekt översatt."_s},
        {u"cmdColor"_s,
         u"När en text till en del eller helt blir ersatt till följd av översättning "
         u"kommer texten/attributet att byta färg till den här angivna. Om färgnumret är "
         u"tomt byter inte texter och/eller attribut färg.\r\rKlicka på önskad färg eller "
         u"klicka i den tomma ytan längst uppe/nere till höger i färgpaletten för att "
         u"inte välja en färg."_s},
        {u"chkExact"_s,
         u"Markera den här rutan och programmet kommer att översätta endast när hela "
         u"textsträngen i ritningen är identisk med sökordet i ordlistan.  Med rutan "
         u"avmarkerad kommer programmet testa om sökord i ordlistan ingår i ritningens "
         u"textsträng och i så fall översätta delar av ritningens textsträng."_s},
        {u"chkIgnoreNumeric"_s,
         u"När en ordlista skapas från markerade ritningar ignoreras textsträngar som är "
         u"helt numeriska. Observera att även decimaltal betraktas som numeriska när de "
         u"har . (punkt) som decimaltecken. \rInställningen har ingen påverkan på "
         u"översättningsfunktionen av ritningar. "_s},
    }};
    return texts;
}

} // namespace

QStringList optionsHelpControls()
{
    // The names keep the table's order, from txtBlockNameFilter to chkIgnoreNumeric, and are not
    // sorted. Each can be passed to optionsHelpText unchanged.
    QStringList names;
    for (const auto& [name, text] : helpTexts())
        names.append(name);
    return names;
}

// Returns the text as stored, with its bare carriage returns. Whoever shows it has to turn them
// into line breaks, as CaptionLabel does; two in a row then give an empty line.
QString optionsHelpText(const QString& controlName)
{
    for (const auto& [name, text] : helpTexts()) {
        // The whole name must match, including case: "txtTagFilter" finds its text, "txttagfilter"
        // does not. The search stops at the first match, so a second entry with the same name
        // would never be reached.
        if (name == controlName)
            return text;
    }
    // A name without an entry gives an empty string. No text in the table is empty, so a caller
    // can use isEmpty() to tell that a control has no help.
    return {};
}

} // namespace kalvento
