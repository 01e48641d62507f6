/*
 * Runs scripts through Forms::RunScript and checks what they can compute, what they cannot reach,
 * and how they format or refuse XML. Tests hand their text to Evaluate, directly or wrapped by
 * Pretty, and compare the optional string that comes back, where nullopt means that the run gave
 * no value.
 */
#include "hostapi/forms.h"
#include "plugin/util/text.h"
#include "support/bare_host.h"
#include "support/pdf_builder.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

class ScriptTest : public testing::Test {
protected:
    std::optional<QString> Evaluate(const QString& script)
    {
        const HostMemory<char> value(Forms::RunScript(m_doc, BytesOf(script.toUtf8())));
        return value ? std::optional(QString::fromUtf8(value.get())) : std::nullopt;
    }

    std::optional<QString> Pretty(const QString& xml)
    {
        return Evaluate("event.value = XMLData.parse(\"" + EscapeForScript(xml) + "\", false).saveXML('pretty');");
    }

private:
    BareHost m_bare;
    // Made from m_bare, so it has to be declared after it: members are initialised in the order of
    // declaration.
    DocRef m_doc = m_bare.OpenBytes(PdfBuilder().Build()).Ref();
};

TEST_F(ScriptTest, AScriptComputesButReachesNothing)
{
    EXPECT_EQ(Evaluate("event.value = [1, 2, 3].map(function (n) { return n * n; }).join('+');"), "1+4+9");
    EXPECT_EQ(Evaluate("event.value = [typeof print, typeof require, typeof read].join();"),
              "undefined,undefined,undefined");
    // The first script is valid but never assigns event.value; the others fail to parse, throw, or
    // recurse without end.
    for (const char* const script : {"1 + 1", "event.value = ;", "throw 1", "(function f() { f(); })()"})
        EXPECT_EQ(Evaluate(script), std::nullopt) << script;
}

TEST_F(ScriptTest, XmlIsIndentedAndKeepsItsNamesAndCharacters)
{
    EXPECT_EQ(Pretty("<?xpacket id='1'?>\r\n<x:a xmlns:x='urn:x'> <x:b xml:lang=\"el\">λ &amp; 😀\\</x:b><c/></x:a>"),
              "<?xpacket id='1'?>\n"
              "<x:a xmlns:x=\"urn:x\">\n"
              "   <x:b xml:lang=\"el\">λ &amp; 😀\\</x:b>\n"
              "   <c/>\n"
              "</x:a>\n");
}

TEST_F(ScriptTest, MalformedAndHostileXmlGivesNoResult)
{
    // Even an entity that reaches for nothing outside is refused: &f; would only expand to
    // "hahaha". The last case is well formed, but 100,000 elements deep.
    const QString cases[] = {
        "",
        "<a><b></a>",
        "<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a>&e;</a>",
        "<!DOCTYPE a SYSTEM 'http://dtd.example/a.dtd'><a>&e;</a>",
        "<!DOCTYPE a [<!ENTITY e 'ha'><!ENTITY f '&e;&e;&e;'>]><a>&f;</a>",
        QString("<a>").repeated(100'000) + QString("</a>").repeated(100'000),
    };
    for (const QString& xml : cases)
        EXPECT_EQ(Pretty(xml), std::nullopt) << xml.left(80).toStdString();
}

} // namespace
