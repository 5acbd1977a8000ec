#pragma once
// A grade in words behind a dot, both in the grade's colour. Never shortened: it is fixed at
// the size its text needs.

#include <QWidget>

#include "verdicts/Suitability.h"

namespace plovermarch {

class SuitabilityLabel : public QWidget {
public:
    explicit SuitabilityLabel(Suitability suitability, QWidget* parent = nullptr);

    QString text() const;
    QColor color() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Suitability suitability_;
};

}  // namespace plovermarch
