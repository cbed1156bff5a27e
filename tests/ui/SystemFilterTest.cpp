// The viewer's name filters as the system's file dialogs on Windows take them.
#include <gtest/gtest.h>

#include "ui/MainWindow.h"
#include "ui/Texts.h"
#include "ui/platform/QtPlatform.h"

using namespace pelmora::ui;

TEST(SystemFilters, TakeTheDescriptionAndPatternsTheSystemMatches) {
    struct Case {
        QString filter, description, patterns;
    } cases[] = {
        // The system matches names whatever their case; it knows no letter classes.
        {QStringLiteral("Characters(Nc*.bin) ([Nn][Cc]*.[Bb][Ii][Nn])"),
         QStringLiteral("Characters(Nc*.bin)"), QStringLiteral("nc*.bin")},
        // A description with parentheses of its own keeps them.
        {QStringLiteral("PNG file(*.png) (*.png)"), QStringLiteral("PNG file(*.png)"),
         QStringLiteral("*.png")},
        {QStringLiteral("Pictures (*.bmp *.gif)"), QStringLiteral("Pictures"),
         QStringLiteral("*.bmp;*.gif")},
        {QStringLiteral("*.gif"), QStringLiteral("*.gif"), QStringLiteral("*.gif")},
    };
    for (const Case& c : cases) {
        const SystemFilter filter = SystemFilterFor(c.filter);
        EXPECT_EQ(filter.description, c.description) << c.filter.toStdString();
        EXPECT_EQ(filter.patterns, c.patterns) << c.filter.toStdString();
    }
    // Every filter the viewer offers gives the system a plain pattern.
    QStringList filters = SaveCopy::Filters();
    filters << Texts::OpenFilter() << Texts::AnimationFilter();
    for (const QString& offered : filters) {
        const SystemFilter filter = SystemFilterFor(offered);
        EXPECT_FALSE(filter.patterns.contains(QLatin1Char('['))) << offered.toStdString();
        EXPECT_TRUE(filter.patterns.startsWith(QLatin1Char('*')) ||
                    filter.patterns == QStringLiteral("nc*.bin"))
            << offered.toStdString();
    }
}
