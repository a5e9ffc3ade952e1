#include "report/TemplateCheck.h"

#include "platform/rtl/Format.h"
#include "report/Bands.h"
#include "report/Engine.h"
#include "report/LineView.h"
#include "report/Pages.h"
#include "report/Report.h"
#include "report/Utils.h"
#include "script/Script.h"

#include <charconv>
#include <system_error>

namespace {

// The shortest text that reads back as the value ("-18.89765", "1000000").
std::string Number(double Value) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::fixed);
    if (r.ec != std::errc()) r = std::to_chars(buf, buf + sizeof buf, Value);
    return std::string(buf, r.ptr);
}

// "12:7" (line:column, as the compiler gives it) as words; another form as it stands.
std::string ScriptPlace(const std::string& Pos) {
    const size_t colon = Pos.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == Pos.size()) return "位置 " + Pos;
    return "第 " + Pos.substr(0, colon) + " 行第 " + Pos.substr(colon + 1) + " 列";
}

void CheckPage(TfrxReportPage* Page, std::vector<std::string>& Faults) {
    const std::string name = Page->Name();
    const double paper[2] = {Page->PaperWidth(), Page->PaperHeight()};
    const double margins[4] = {Page->LeftMargin, Page->RightMargin, Page->TopMargin, Page->BottomMargin};
    static const char* const kMarginNames[4] = {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"};
    for (int i = 0; i < 4; ++i)
        if (margins[i] < 0)
            Faults.push_back("页面 " + name + " 的 " + kMarginNames[i] + " 为负数（" + Number(margins[i]) + "）");
    if (!(paper[0] - margins[0] - margins[1] > 0))
        Faults.push_back("页面 " + name + " 的纸张宽度 PaperWidth（" + Number(paper[0]) + " 毫米）不大于左右边距之和，没有打印的地方");
    if (!(paper[1] - margins[2] - margins[3] > 0))
        Faults.push_back("页面 " + name + " 的纸张高度 PaperHeight（" + Number(paper[1]) + " 毫米）不大于上下边距之和，没有打印的地方");
}

}  // namespace

std::string frxLengthRangeText(const std::string& Object, std::string_view Property, std::string_view Value) {
    return (Object.empty() ? std::string() : "对象 " + Object + " 的") + "属性 " + std::string(Property) + " 的值 " +
           std::string(Value) + " 超出范围（绝对值不能大于 " + Number(frxMaxLength) + "）";
}

std::vector<std::string> frxReportFaults(TfrxReport& Report) {
    std::vector<std::string> faults;
    TStringList* errors = Report.Errors();
    for (int i = 0; i < errors->Count(); ++i) faults.push_back(errors->Strings(i));

    auto* engine = dynamic_cast<TfrxEngine*>(Report.Engine());
    for (int p = 0; p < Report.PagesCount(); ++p) {
        auto* page = dynamic_cast<TfrxReportPage*>(Report.Pages(p));
        if (!page) continue;
        CheckPage(page, faults);
        for (TfrxComponent* c : page->AllObjects()) {
            if (c->Is<TfrxCustomLineView>()) continue;
            const char* what = c->Is<TfrxBand>() ? "区带 " : "对象 ";
            if (c->Width() < 0)
                faults.push_back(what + c->Name() + " 的宽度 Width 为负数（" + Number(c->Width()) + "）");
            if (c->Height() < 0)
                faults.push_back(what + c->Name() + " 的高度 Height 为负数（" + Number(c->Height()) + "）");
        }
        if (engine)
            for (std::string& f : engine->BandTreeFaults(page)) faults.push_back(std::move(f));
    }

    // The compile adds its error to the list; the list is put back as it was.
    const std::string before = errors->Text();
    if (!Report.CheckScriptBeforeRun()) {
        TfsScript* script = Report.Script();
        faults.push_back("脚本" + ScriptPlace(script->ErrorPos()) + "有错误：" + script->ErrorMsg());
        errors->SetText(before);
    }
    return faults;
}
