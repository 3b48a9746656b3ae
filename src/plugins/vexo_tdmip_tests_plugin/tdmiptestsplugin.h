#pragma once

#include "dbentity.h"
#include "iterminal.h"

#include <QWidget>

class EngineBroker;
class ParamCore;
class QTranslator;

namespace tdmiptests
{

class TdmIpTestsParamTab;

// The self-test terminal of the TDM-over-IP board: registers the board's test parameters and
// routes their answers to the self-test page.
class TdmIpTestsPlugin : public QWidget, public ITerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_ITERMINAL_IID)
    Q_INTERFACES(ITerminal)
public:
    explicit TdmIpTestsPlugin(QWidget* parent = nullptr);
    ~TdmIpTestsPlugin() override;

    ITerminal* cloneTerminal(QWidget* parent) override;
    void init() override;

    void createGui();
    void findDeviceFromDb();

    void requestTdmParam(const QString& devName, int tag);
    void requestIfaceTdmipParam(const QString& devName, int tag);
    void requestProcParam(const QString& devName, int tag);
    void requestPtpParam(const QString& devName, int tag);

    TdmIpTestsParamTab* paramTab() const { return m_pParamTab; }
    EngineBroker* broker() const { return m_pBroker; }

    TdmIpTestsParamTab* m_pParamTab = nullptr;
    EngineBroker* m_pBroker = nullptr;
    // 1 while this terminal's connection is up; its page's cell editors open only then.
    int isTdmIpStatus = 0;

public slots:
    void slotDeviceAppended(QString sClassName, int iTag, int iBaseTag);
    void slotAboutToDeviceDelete(QString sDevName);
    void slotSocketConnected(int);
    void slotSocketDisconnected(int);
    void slotReadIfaceParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotReadProcParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    // An error notice of the node: the page hears of those about the test status parameter.
    void slotError(int iDevCode, int iPrmCode, DbEntity::NotifyMessage msg);

private:
    QTranslator* m_pTranslator = nullptr;
};

} // namespace tdmiptests
