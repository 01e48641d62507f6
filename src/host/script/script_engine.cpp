// MuJS reports errors by longjmp. The functions that it calls therefore hold nothing with a destructor, and
// let no exception out.
#include "host/script/script_engine.h"

#include "host/core/files.h"
#include "host/core/tables.h"
#include "host/pdf/document.h"
#include "host/script/xml_format.h"
#include "hostapi/forms.h"

#include <mujs.h>

namespace host {
namespace {

constexpr const char* kPrelude = R"(
var event = {};
var XMLData = (function (formatXml) {
    return {
        parse: function (text) {
            var plain = formatXml(text, false);
            return {saveXML: function (style) { return style === "pretty" ? formatXml(text, true) : plain; }};
        }
    };
})(formatXml);
delete formatXml;
)";

bool FormatInto(QByteArray& result, const char* source, bool pretty) noexcept
{
    try {
        const auto formatted = FormatXml(QString::fromUtf8(source), pretty ? XmlStyle::Pretty : XmlStyle::Plain);
        result = formatted.value_or(QString()).toUtf8();
        return formatted.has_value();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

/// formatXml(text, pretty)
void FormatXmlForScript(js_State* state)
{
    auto& result = *static_cast<QByteArray*>(js_getcontext(state));
    if (!FormatInto(result, js_tostring(state, 1), js_toboolean(state, 2) != 0))
        js_syntaxerror(state, "The XML cannot be read.");
    js_pushstring(state, result.constData());
}

/// The text of event.value, which lives as long as the state; null when the script fails or sets none.
const char* Evaluate(js_State* state, const char* script)
{
    // The macro js_try, which as it stands does not compile as C++.
    if (setjmp(*static_cast<jmp_buf*>(js_savetry(state))) != 0)
        return nullptr;

    js_newcfunction(state, &FormatXmlForScript, "formatXml", 2);
    js_setglobal(state, "formatXml");
    for (const char* const source : {kPrelude, script}) {
        js_loadstring(state, "script", source);
        js_pushundefined(state);
        js_call(state, 0);
    }
    js_getglobal(state, "event");
    js_getproperty(state, -1, "value");
    const char* const value = js_iscoercible(state, -1) != 0 ? js_tostring(state, -1) : nullptr;
    js_endtry(state);
    return value;
}

char* RunScript(DocRef doc, std::string_view script)
{
    Document::Of(doc); // Scripts cannot reach their document, but it must be an open one.

    QByteArray scratch;
    const std::unique_ptr<js_State, decltype(&js_freestate)> state(js_newstate(nullptr, nullptr, 0), &js_freestate);
    if (!state)
        throw std::bad_alloc();
    js_setcontext(state.get(), &scratch);
    js_setreport(state.get(), [](js_State*, const char*) {});

    const char* const value = Evaluate(state.get(), std::string(script).c_str());
    return value != nullptr ? AllocateText(value) : nullptr;
}

} // namespace

void BindForms(Tables& tables)
{
    tables.Bind<&RunScript>(Forms::RunScript);
}

} // namespace host
