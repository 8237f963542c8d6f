#ifndef VORNA_MEASURES_MEASURESAREA_H
#define VORNA_MEASURES_MEASURESAREA_H

#include <QWidget>

class ImplantMeasures;
namespace Ui {
class MeasuresArea;
}

// The compact measures of the current implant next to the torque readouts:
// final and mean torque, torque-time integral, insertion time, time above the
// reference and the verdict of the peak against the band, in its colour.
class MeasuresArea : public QWidget
{
    Q_OBJECT

public:
    explicit MeasuresArea(ImplantMeasures *source, QWidget *parent = nullptr);
    ~MeasuresArea() override;

    // The texts shown, as the tests read them back.
    QString finalText() const;
    QString meanText() const;
    QString integralText() const;
    QString insertionTimeText() const;
    QString timeAboveText() const;
    QString verdictText() const;
    // Empty unless the curve holds more than one torque episode.
    QString episodesText() const;

public slots:
    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showVerdict();
    void showEpisodes(int count);
    void showToolTips();

    Ui::MeasuresArea *ui;
    ImplantMeasures *source;
    int verdictShown = -1;
};

#endif
