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
#include <cmath>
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

// A length in millimetres as a reader takes it in: at most two decimals ("2.54").
std::string Mm(double Value) { return Number(std::round(Value * 100) / 100); }

void CheckPage(TfrxReportPage* Page, std::vector<std::string>& Faults) {
    const std::string name = Page->Name();
    const double margins[4] = {Page->LeftMargin, Page->RightMargin, Page->TopMargin, Page->BottomMargin};
    static const char* const kMarginNames[4] = {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"};
    for (int i = 0; i < 4; ++i)
        if (margins[i] < 0)
            Faults.push_back("页面 " + name + " 的 " + kMarginNames[i] + " 为负数（" + Number(margins[i]) + "）");
    // The paper less its margins leaves the page's least room, or nothing of it prints
    // (a margin wider than the receipt printed a blank sheet).
    struct Side {
        const char* Paper;
        const char* Property;
        const char* Margins;
        double Length, Near, Far;
        bool Horizontal;
    };
    const Side sides[] = {
        {"纸张宽度", "PaperWidth", "左右边距", Page->PaperWidth(), margins[0], margins[1], true},
        {"纸张高度", "PaperHeight", "上下边距", Page->PaperHeight(), margins[2], margins[3], false},
    };
    for (const Side& s : sides) {
        const double least = Page->MinRoom(s.Horizontal);
        if (s.Length - s.Near - s.Far >= least - 1e-9) continue;
        Faults.push_back("页面 " + name + " 的" + s.Paper + " " + s.Property + "（" + Number(s.Length) + " 毫米）减去" +
                         s.Margins + "（" + Number(s.Near) + " + " + Number(s.Far) + " 毫米）不足 " + Mm(least) +
                         " 毫米，没有打印的地方");
    }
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
