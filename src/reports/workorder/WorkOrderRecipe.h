#pragma once
#include <QImage>
#include <QString>

#include <optional>

#include "data/ReportParameters.h"
#include "reports/ReportFrame.h"
#include "reports/RtfReader.h"
#include "reports/workorder/WorkOrderText.h"

namespace qel {

class CSystemObject;
class CT9Object;
class TakeoffServices;
class Problems;

// Where the two forms write an item differently, one row per point.
struct WorkOrderPoints {
    bool cutsUnderDesignMaterials;  // design materials followed by their cuts
    bool blankAfterDesignMaterial;  // with those cuts, a blank row after each
    bool dropsFromFrame;            // the "DT Drop from Frame" row
    bool topAddOnText;              // the top add-on names its material
    bool ventRules;                 // vent questions list the rules that apply, else the answer
    bool zBeadByPane;               // "ZTBFG" for panes of kind 9, else by the design's Z transome
    bool doorHardwareColours;       // door piece answers of category Handle/Hinge in the door's colours
    bool patioLengthRules;          // the patio's length adjustments among its materials
    double pictureScale;            // of a design item's picture
};
WorkOrderPoints pointsOf(WorkOrderForm form);

// The production sheet of the loaded order: one copy of "WOConcise.rtf"
// per item, each beginning a new page, holding the item's picture and its
// sizes, glass and materials as titled rows, without prices.
class WorkOrderRecipe : public ReportRecipe {
public:
    WorkOrderRecipe(ReportHost& host, WorkOrderForm form) : m_host(host), m_form(form) {}

    // The template is read per item; the frame loads it once as the start.
    QString templateName() const override { return QStringLiteral("WOConcise.rtf"); }
    ReportId reportId() const override;
    ReportFormat format() const override;
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override;

    // The dialog's answer (its colour override); without it, the order's.
    void setParameters(const ReportParameters& p) { m_parameters = p; }
    WorkOrderForm form() const { return m_form; }

    // "Customer : %s,   Ref : %s,   Note : %s", the empty parts left out.
    static QString headerText(const QString& customer, const QString& reference, const QString& note);

private:
    ReportHost& m_host;
    WorkOrderForm m_form;
    std::optional<ReportParameters> m_parameters;
    QString m_header;
};

// A design item's picture: "name.bmp" in the Order folder, scaled into the
// picture area; none for a name that is not a bare file name.
QImage designItemPicture(const QString& orderFolder, const QString& name);

// The titled lines of a design item's sections on its window system in
// the working colour, in the order the sheet prints them.
// Problems met (doors without their records) go to problems when given.
std::vector<SectionLine> designItemSections(const CT9Object& item, const CSystemObject& system,
                                            const TakeoffServices& services,
                                            WorkOrderForm form = WorkOrderForm::Concise,
                                            const QString& colour = QStringLiteral("White"),
                                            Problems* problems = nullptr);

}  // namespace qel
