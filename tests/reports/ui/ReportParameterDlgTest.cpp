/*
 * Checks the report parameter dialog, run against a plain struct that holds an order's parameter
 * fields. The tests cover the defaults shown for a new order, what OK writes back, and Cancel
 * leaving the order untouched. They also cover the customer-type presets, the colour and paint
 * fields opening and closing, each mode's locked controls, the values that are refused with a
 * message, and the format of adjustment entries. Every dialog goes through run(), which installs a
 * ModalScript so that a lambda answers the modal dialog in place of a user.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "platform/ui/WidgetServices.h"
#include "reports/ui/ReportParameterDlg.h"
#include "support/DialogScript.h"
#include "support/Seams.h"

using namespace qel;
using namespace qel::test;

namespace {

// The report parameter fields of an order record, as a new order has them.
struct FakeOrder {
    // These strings are empty on a new order; the dialog fills them only when OK is pressed.
    QString quarterCut, dualColour, additionalDiscount, lengthPriceAdjustment, useSupplierCode, piecePriceAdjustment,
        labourPriceAdjustment, glassPriceAdjustment, customerType, pricePercent, overallColour;
    // This starts as "NO", yet Cancel on a new order reports "YES", because the dialog shows
    // defaults rather than stored values while parametersNotYetSet is 1.
    QString replacementMaterial = QStringLiteral("NO");
    std::int32_t reportFlag1 = 0, reportFlag2 = 0, colourOverride = 0, quotationFiltering = 0;
    // A value of 1 marks the order as never set: the dialog opens with defaults, and only an
    // accepted OK sets it to 0.
    std::int32_t parametersNotYetSet = 1;
    double minimumPaintCharge = 0, paintFractionApplied = 0;
};

// "White" is the colour restored when dual colour is turned off, and "RAL" is the one picked when
// it is turned on; RAL also opens the paint fields.
const QStringList kColours = {QStringLiteral("White"), QStringLiteral("Brown"), QStringLiteral("Black"),
                              QStringLiteral("Silver"), QStringLiteral("RAL"), QStringLiteral("Mill"),
                              QStringLiteral("7016")};

// Each type gives four adjustments in the order length, piece, labour, glass, as the Trade checks
// in CustomerTypeSetsTheFourAdjustments show. The combo lists "-" plus these two types, which
// makes three entries.
const QList<CustomerTypeAdjustments> kTypes = {
    {QStringLiteral("Trade"), QStringLiteral("+010"), QStringLiteral("+005"), QStringLiteral("-010"),
     QStringLiteral("+000")},
    {QStringLiteral("Retail"), QStringLiteral("+025"), QStringLiteral("+025"), QStringLiteral("+020"),
     QStringLiteral("+015")},
};

// The script object lives for the whole call, so it answers the dialog that runReportParameterDlg
// opens. The parameters are returned after OK and after Cancel alike.
ReportParameters run(FakeOrder& order, ParameterMode mode, const std::function<int(QDialog&)>& script) {
    ModalScript s(script);
    return runReportParameterDlg(order, mode, kTypes, kColours);
}

}  // namespace

TEST(ReportParameterDlg, NewOrderOpensWithDefaultsAndKeepsWhatOkStored) {
    FakeOrder order;
    const ReportParameters first = run(order, ParameterMode::Quotation, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Report Parameters"));
        EXPECT_EQ(comboOf(d, "quarterCutCombo")->currentText(), QStringLiteral("YES"));
        EXPECT_EQ(comboOf(d, "lengthAdjCombo")->currentText(), QStringLiteral("+000"));
        // There are 201 entries because the adjustments run from -100 to +100 in whole percents.
        EXPECT_EQ(comboOf(d, "lengthAdjCombo")->count(), 201);
        EXPECT_EQ(comboOf(d, "customerTypeCombo")->currentText(), QStringLiteral("-"));
        EXPECT_EQ(comboOf(d, "customerTypeCombo")->count(), 3);
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("minPaintEdit"))->text(), QStringLiteral("100"));
        comboOf(d, "discountCombo")->setEditText(QStringLiteral("12.5"));
        choose(d, "replacementCombo", QStringLiteral("NO"));
        return pressOk(d);
    });
    EXPECT_EQ(order.parametersNotYetSet, 0);
    EXPECT_EQ(order.additionalDiscount, QStringLiteral("12.5"));
    EXPECT_EQ(order.quarterCut, QStringLiteral("YES"));
    EXPECT_EQ(order.lengthPriceAdjustment, QStringLiteral("+000"));
    EXPECT_EQ(order.replacementMaterial, QStringLiteral("NO"));
    // Quotation mode sets reportFlag1 on the first OK; Price mode sets reportFlag2 instead.
    EXPECT_EQ(order.reportFlag1, 1);
    // The paint fraction field was never touched, so 12.0 is the default that OK stored.
    EXPECT_DOUBLE_EQ(order.paintFractionApplied, 12.0);
    EXPECT_EQ(first, storedReportParameters(order));

    // The next report of the order starts from what was stored.
    const ReportParameters second = run(order, ParameterMode::Quotation, [](QDialog& d) {
        // The order is now set, so the dialog opens with the stored 12.5 and "NO" rather than the
        // defaults. Cancel still returns those stored values.
        EXPECT_EQ(comboOf(d, "discountCombo")->currentText(), QStringLiteral("12.5"));
        EXPECT_EQ(comboOf(d, "replacementCombo")->currentText(), QStringLiteral("NO"));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(second.additionalDiscount, QStringLiteral("12.5"));
}

TEST(ReportParameterDlg, ReportFlagsAreTheFirstModeAndThenStayWithTheOrder) {
    FakeOrder order;
    run(order, ParameterMode::Price, pressOk);
    EXPECT_EQ(order.reportFlag1, 0);
    EXPECT_EQ(order.reportFlag2, 1);
    // A later report in another mode opens in its own mode; the order keeps its flags.
    const ReportParameters used = run(order, ParameterMode::Quotation, [](QDialog& d) {
        // The controls follow the mode of this run, not the reportFlag2 stored by the earlier
        // Price run.
        EXPECT_TRUE(comboOf(d, "supplierCodeCombo")->isEnabled());
        EXPECT_FALSE(comboOf(d, "pricePercentCombo")->isEnabled());
        return pressOk(d);
    });
    EXPECT_EQ(order.reportFlag1, 0);
    EXPECT_EQ(order.reportFlag2, 1);
    EXPECT_EQ(used.reportFlag2, 1);
}

TEST(ReportParameterDlg, CancelOnANewOrderLeavesItNotYetSet) {
    FakeOrder order;
    const ReportParameters used = run(order, ParameterMode::None, [](QDialog& d) {
        comboOf(d, "discountCombo")->setEditText(QStringLiteral("50"));
        return int(QDialog::Rejected);
    });
    // Cancel on a new order returns the defaults, not the 50 typed in the dialog and not the empty
    // order fields.
    EXPECT_EQ(used.additionalDiscount, QStringLiteral("0"));
    EXPECT_EQ(used.lengthPriceAdjustment, QStringLiteral("+000"));
    EXPECT_EQ(used.quarterCut, QStringLiteral("YES"));
    EXPECT_EQ(used.replacementMaterial, QStringLiteral("YES"));
    EXPECT_DOUBLE_EQ(used.minimumPaintCharge, 100.0);
    EXPECT_EQ(order.parametersNotYetSet, 1);
    EXPECT_TRUE(order.additionalDiscount.isEmpty());
    // So the next report opens with the defaults again.
    run(order, ParameterMode::None, [](QDialog& d) {
        EXPECT_EQ(comboOf(d, "discountCombo")->currentText(), QStringLiteral("0"));
        return int(QDialog::Rejected);
    });
}

TEST(ReportParameterDlg, CustomerTypeSetsTheFourAdjustments) {
    FakeOrder order;
    run(order, ParameterMode::Quotation, [](QDialog& d) {
        choose(d, "customerTypeCombo", QStringLiteral("Trade"));
        EXPECT_EQ(comboOf(d, "lengthAdjCombo")->currentText(), QStringLiteral("+010"));
        EXPECT_EQ(comboOf(d, "pieceAdjCombo")->currentText(), QStringLiteral("+005"));
        EXPECT_EQ(comboOf(d, "labourAdjCombo")->currentText(), QStringLiteral("-010"));
        EXPECT_EQ(comboOf(d, "glassAdjCombo")->currentText(), QStringLiteral("+000"));
        // A hand-picked adjustment does not survive a change of type: choosing "-" next resets all
        // four adjustments to +000.
        choose(d, "glassAdjCombo", QStringLiteral("+007"));
        choose(d, "customerTypeCombo", QStringLiteral("-"));
        for (const char* c : {"lengthAdjCombo", "pieceAdjCombo", "labourAdjCombo", "glassAdjCombo"})
            EXPECT_EQ(comboOf(d, c)->currentText(), QStringLiteral("+000")) << c;
        choose(d, "customerTypeCombo", QStringLiteral("Retail"));
        return pressOk(d);
    });
    // Only the last type chosen counts, so Retail's glass +015 is stored, not the +007 picked by
    // hand.
    EXPECT_EQ(order.customerType, QStringLiteral("Retail"));
    EXPECT_EQ(order.glassPriceAdjustment, QStringLiteral("+015"));
}

TEST(ReportParameterDlg, DualColourAndOverrideOpenTheColourAndPaintFields) {
    FakeOrder order;
    run(order, ParameterMode::Quotation, [](QDialog& d) {
        auto* colour = comboOf(d, "colourCombo");
        auto* paint = d.findChild<QLineEdit*>(QStringLiteral("minPaintEdit"));
        auto* check = d.findChild<QCheckBox*>(QStringLiteral("colourOverrideCheck"));
        // Both fields are closed until dual colour or the override check opens them.
        EXPECT_FALSE(colour->isEnabled());
        EXPECT_FALSE(paint->isEnabled());
        choose(d, "dualColourCombo", QStringLiteral("YES"));
        EXPECT_EQ(colour->currentText(), QStringLiteral("RAL"));
        EXPECT_TRUE(check->isChecked());
        EXPECT_TRUE(colour->isEnabled());
        EXPECT_TRUE(paint->isEnabled());
        choose(d, "colourCombo", QStringLiteral("Brown"));
        // The paint field is open only while the colour is RAL, so picking Brown closes it.
        EXPECT_FALSE(paint->isEnabled());
        choose(d, "dualColourCombo", QStringLiteral("NO"));
        EXPECT_EQ(colour->currentText(), QStringLiteral("White"));
        EXPECT_FALSE(check->isChecked());
        EXPECT_FALSE(colour->isEnabled());
        // Checking the override by hand opens the colour field without dual colour.
        check->click();
        EXPECT_TRUE(colour->isEnabled());
        choose(d, "colourCombo", QStringLiteral("RAL"));
        return pressOk(d);
    });
    EXPECT_EQ(order.colourOverride, 1);
    EXPECT_EQ(order.overallColour, QStringLiteral("RAL"));
    // Opened again: the stored override opens the colour and, for RAL, the paint fields.
    run(order, ParameterMode::None, [](QDialog& d) {
        // The stored override and the RAL colour alone open these fields, even in None mode.
        EXPECT_TRUE(comboOf(d, "colourCombo")->isEnabled());
        EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("paintFractionEdit"))->isEnabled());
        return int(QDialog::Rejected);
    });
}

TEST(ReportParameterDlg, ModesOpenOrLockTheirControls) {
    struct Case {
        ParameterMode mode;
        // Each flag says whether that control should be enabled; Lock disables all of them.
        bool supplier, filtering, percent, quarter, discount, type, adjust;
    } cases[] = {
        {ParameterMode::None, false, false, false, true, true, true, true},
        {ParameterMode::Quotation, true, true, false, true, true, true, true},
        {ParameterMode::Price, false, false, true, true, true, true, true},
        {ParameterMode::Lock, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        FakeOrder order;
        run(order, c.mode, [&](QDialog& d) {
            EXPECT_EQ(comboOf(d, "supplierCodeCombo")->isEnabled(), c.supplier);
            EXPECT_EQ(d.findChild<QCheckBox*>(QStringLiteral("quotationFilteringCheck"))->isEnabled(), c.filtering);
            EXPECT_EQ(comboOf(d, "pricePercentCombo")->isEnabled(), c.percent);
            EXPECT_EQ(comboOf(d, "quarterCutCombo")->isEnabled(), c.quarter);
            EXPECT_EQ(comboOf(d, "discountCombo")->isEnabled(), c.discount);
            EXPECT_EQ(comboOf(d, "customerTypeCombo")->isEnabled(), c.type);
            for (const char* a : {"lengthAdjCombo", "pieceAdjCombo", "labourAdjCombo", "glassAdjCombo"})
                EXPECT_EQ(comboOf(d, a)->isEnabled(), c.adjust) << a;
            // Dual colour and replacement stay enabled in every mode, Lock included.
            EXPECT_TRUE(comboOf(d, "dualColourCombo")->isEnabled());
            EXPECT_TRUE(comboOf(d, "replacementCombo")->isEnabled());
            return int(QDialog::Rejected);
        });
    }
}

TEST(ReportParameterDlg, ValuesThatWouldBreakThePricesAreRefused) {
    struct Case {
        ParameterMode mode;
        std::function<void(QDialog&)> edit;
        const char* message;
    } cases[] = {
        {ParameterMode::Quotation, [](QDialog& d) { choose(d, "lengthAdjCombo", QStringLiteral("+100")); },
         "Adjustment Length Price (%) must be below +100."},
        {ParameterMode::Quotation, [](QDialog& d) { choose(d, "glassAdjCombo", QStringLiteral("+100")); },
         "Adjustment Glass Price (%) must be below +100."},
        {ParameterMode::Quotation, [](QDialog& d) { comboOf(d, "discountCombo")->setEditText(QStringLiteral("120")); },
         "Additional Discount (%) must be a number from 0 to 100."},
        {ParameterMode::Quotation, [](QDialog& d) { comboOf(d, "discountCombo")->setEditText(QStringLiteral("-5")); },
         "Additional Discount (%) must be a number from 0 to 100."},
        {ParameterMode::Quotation, [](QDialog& d) { comboOf(d, "discountCombo")->setEditText(QStringLiteral("ten")); },
         "Additional Discount (%) must be a number from 0 to 100."},
        {ParameterMode::Price, [](QDialog& d) { comboOf(d, "pricePercentCombo")->setEditText(QStringLiteral("100")); },
         "Price % (+) must be a number from 0 to below 100."},
        {ParameterMode::None,
         [](QDialog& d) { d.findChild<QLineEdit*>(QStringLiteral("minPaintEdit"))->setText(QStringLiteral("1001")); },
         "Enter a number between 0 and 1000."},
        {ParameterMode::None,
         [](QDialog& d) { d.findChild<QLineEdit*>(QStringLiteral("paintFractionEdit"))->setText(QStringLiteral("x")); },
         "Enter a number between 0 and 100."},
    };
    for (const Case& c : cases) {
        ScriptedMessages messages;
        FakeOrder order;
        run(order, c.mode, [&](QDialog& d) {
            c.edit(d);
            // Calling accept() directly runs the dialog's checks. The result staying Rejected
            // shows that OK was refused after the single message.
            d.accept();
            EXPECT_EQ(d.result(), int(QDialog::Rejected)) << c.message;
            return d.result();
        });
        EXPECT_EQ(messages.shown, QStringList{QString::fromLatin1(c.message)});
        // A refused OK writes nothing, so the order stays not yet set.
        EXPECT_EQ(order.parametersNotYetSet, 1) << c.message;
    }
    // -100 stays allowed: glass not charged at all.
    FakeOrder order;
    // Only +100 is refused for adjustments, so -100 at the bottom of the range still passes.
    run(order, ParameterMode::Quotation, [](QDialog& d) {
        choose(d, "glassAdjCombo", QStringLiteral("-100"));
        return pressOk(d);
    });
    EXPECT_EQ(order.glassPriceAdjustment, QStringLiteral("-100"));
}

TEST(ReportParameterDlg, LockedFieldsNeverBlockOk) {
    FakeOrder order;
    order.parametersNotYetSet = 0;
    // These values are out of range for an unlocked dialog. Lock mode does not check them, so OK
    // succeeds and keeps them unchanged.
    order.lengthPriceAdjustment = QStringLiteral("+100");  // from an old order file
    order.additionalDiscount = QStringLiteral("250");
    run(order, ParameterMode::Lock, pressOk);
    EXPECT_EQ(order.lengthPriceAdjustment, QStringLiteral("+100"));
    EXPECT_EQ(order.additionalDiscount, QStringLiteral("250"));
}

TEST(ReportParameters, AdjustmentEntries) {
    // Entry 0 is -100 and entry 100 is +000, which makes the list consecutive whole percents.
    EXPECT_EQ(adjustmentEntries().front(), QStringLiteral("-100"));
    EXPECT_EQ(adjustmentEntries().at(100), QStringLiteral("+000"));
    EXPECT_EQ(adjustmentEntry(QStringLiteral("0")), QStringLiteral("+000"));
    EXPECT_EQ(adjustmentEntry(QStringLiteral("5")), QStringLiteral("+005"));
    // adjustmentEntry writes a sign and three digits. Empty or non-numeric input becomes +000.
    EXPECT_EQ(adjustmentEntry(QStringLiteral("-25")), QStringLiteral("-025"));
    EXPECT_EQ(adjustmentEntry(QString()), QStringLiteral("+000"));
    EXPECT_EQ(adjustmentEntry(QStringLiteral("junk")), QStringLiteral("+000"));
}
