#pragma once

#include <QPushButton>

namespace velkaro {

// A raised push button showing its caption, or its picture centred at 32 × 32.
// It is never the window's default button, so Enter elsewhere starts nothing.
class ThreeDButton final : public QPushButton
{
    Q_OBJECT

public:
    ThreeDButton(const QRect &geometry, QWidget *parent) : QPushButton(parent)
    {
        setGeometry(geometry);
        setAutoDefault(false);
        setIconSize(QSize(32, 32));
    }
};

} // namespace velkaro
