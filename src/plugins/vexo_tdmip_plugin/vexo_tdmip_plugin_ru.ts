<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>TdmIpForm</name>
        <message>
            <source>PLL</source>
            <translation>Источник ФАПЧ</translation>
        </message>
        <message>
            <source>PTP</source>
            <translation>IEEE 1588</translation>
        </message>
        <message>
            <source>PCM30</source>
            <translation>ИКМ30</translation>
        </message>
        <message>
            <source>Loop</source>
            <translation>Заворот</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>Статус</translation>
        </message>
        <message>
            <source>Pll source 1</source>
            <translation>Источник</translation>
        </message>
        <message>
            <source>Pll source 2</source>
            <translation>Источник 2</translation>
        </message>
        <message>
            <source>Pll source 3</source>
            <translation>Источник 3</translation>
        </message>
        <message>
            <source>Pll source 4</source>
            <translation>Источник 4</translation>
        </message>
        <message>
            <source>Pll source count</source>
            <translation>Кол-во источников</translation>
        </message>
        <message>
            <source>Cur pll source</source>
            <translation>Источник ФАПЧ</translation>
        </message>
        <message>
            <source>Cur phase</source>
            <translation>Текущая фаза</translation>
        </message>
        <message>
            <source>Flow phase</source>
            <translation>Фаза потока</translation>
        </message>
        <message>
            <source>Dac code</source>
            <translation>Код ЦАП</translation>
        </message>
        <message>
            <source>Stage</source>
            <translation>Этап</translation>
        </message>
        <message>
            <source>Tx 1588 packets</source>
            <translation>Передано пакетов</translation>
        </message>
        <message>
            <source>Rx 1588 packets</source>
            <translation>Принято пакетов</translation>
        </message>
        <message>
            <source>Tx timestamp</source>
            <translation>Передано меток</translation>
        </message>
        <message>
            <source>Rx timestamp</source>
            <translation>Принято меток</translation>
        </message>
        <message>
            <source>Buf size</source>
            <translation>Размер буфера</translation>
        </message>
        <message>
            <source>Dst address</source>
            <translation>Адрес назначения</translation>
        </message>
        <message>
            <source>Tdmoe_iface</source>
            <translation>Опорный интерфейс</translation>
        </message>
        <message>
            <source>Cnt tx frames</source>
            <translation>Передано</translation>
        </message>
        <message>
            <source>Cnt rx frames</source>
            <translation>Принято</translation>
        </message>
        <message>
            <source>Fullness</source>
            <translation>Заполненность</translation>
        </message>
        <message>
            <source>Coding</source>
            <translation>Кодировка</translation>
        </message>
        <message>
            <source>Transp</source>
            <translation>Прозрачность</translation>
        </message>
        <message>
            <source>Nvp</source>
            <translation>НВП</translation>
        </message>
        <message>
            <source>Pcs</source>
            <translation>ПЦС</translation>
        </message>
        <message>
            <source>Aus</source>
            <translation>АУС</translation>
        </message>
        <message>
            <source>Save config</source>
            <translation>Сохранить конфигурацию</translation>
        </message>
        <message>
            <source>TDM-over-IP board, 4 x E1</source>
            <translation>Плата TDM-over-IP, 4 x E1</translation>
        </message>
        <message>
            <source>Form</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>TDM</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>TDMIP</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Num frames</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>E3</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>E5</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>tdmip::TdmIpParamTab</name>
        <message>
            <source>ENABLE</source>
            <translation>включено</translation>
        </message>
        <message>
            <source>DISABLE</source>
            <translation>выключено</translation>
        </message>
        <message>
            <source>OFF</source>
            <translation>нет</translation>
        </message>
        <message>
            <source>PCM30</source>
            <translation>ИКМ30</translation>
        </message>
        <message>
            <source>NO_LOOP</source>
            <translation>нет</translation>
        </message>
        <message>
            <source>NEAR_LOOP</source>
            <translation>ближний</translation>
        </message>
        <message>
            <source>FAR_LOOP</source>
            <translation>дальний</translation>
        </message>
        <message>
            <source>GAP_FLOW</source>
            <translation>разрыв потока</translation>
        </message>
        <message>
            <source>NO_TRANSP</source>
            <translation>нет</translation>
        </message>
        <message>
            <source>TRANSP</source>
            <translation>есть</translation>
        </message>
        <message>
            <source>NORMAL</source>
            <translation>норма</translation>
        </message>
        <message>
            <source>ALARM</source>
            <translation>авария</translation>
        </message>
        <message>
            <source>CUPRUM</source>
            <translation>медь</translation>
        </message>
        <message>
            <source>OPTIC</source>
            <translation>оптика</translation>
        </message>
        <message>
            <source>TDMIP</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>HDB3</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>AMI</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>tdmip::TdmIpPlugin</name>
        <message>
            <source>The address entered as a destination address is the device address itself. Possible incorrect work.</source>
            <translation>Введенный адрес назначения совпадает с адресом самого устройства. Возможна некорректная работа.</translation>
        </message>
        <message>
            <source>WARNING failure in [TdmIpPlugin::%1] : Can't find %2 in DeviceDb  </source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>TDMIP configuration: no complete answer from %1 within %2 ms; answered with the values at hand</source>
            <translation>Конфигурация TDMIP: нет полного ответа от %1 за %2 мс; ответ дан с имеющимися значениями</translation>
        </message>
    </context>
</TS>
