<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>vmt::Aal5Dialog</name>
        <message>
            <source>Name</source>
            <translation>Имя</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Применить</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
        <message>
            <source>Profile PVC</source>
            <translation>Профили PVC</translation>
        </message>
    </context>
    <context>
        <name>vmt::MacDialog</name>
        <message>
            <source>Name</source>
            <translation>Имя</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ок</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
        <message>
            <source>MAC Addres</source>
            <translation>MAC адрес</translation>
        </message>
    </context>
    <context>
        <name>vmt::MulticastDialog</name>
        <message>
            <source>Name</source>
            <translation>Имя</translation>
        </message>
        <message>
            <source>IP Address</source>
            <translation>IP адрес</translation>
        </message>
        <message>
            <source>Vlan profile</source>
            <translation>Профиль VLAN</translation>
        </message>
    </context>
    <context>
        <name>vmt::PortQosDialog</name>
        <message>
            <source>Name</source>
            <translation>Имя</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ок</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
        <message>
            <source>Prio0</source>
            <translation>Приоритет 0</translation>
        </message>
        <message>
            <source>Prio1</source>
            <translation>Приоритет 1</translation>
        </message>
        <message>
            <source>Prio2</source>
            <translation>Приоритет 2</translation>
        </message>
    </context>
    <context>
        <name>vmt::PvcDialog</name>
        <message>
            <source>Name</source>
            <translation>Имя</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ок</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
        <message>
            <source>PVC</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>UNDEF</source>
            <translation>НЕОПРЕДЕЛЁН</translation>
        </message>
        <message>
            <source>ATM</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>vmt::SaveConfig</name>
        <message>
            <source>DSLAM configuration export: not on the node, left out: %1</source>
            <translation>Сохранение конфигурации DSLAM: нет на узле, пропущено: %1</translation>
        </message>
        <message>
            <source>DSLAM configuration export: no answer in time for %1; saved without new values</source>
            <translation>Сохранение конфигурации DSLAM: нет ответа вовремя для %1; сохранено без новых значений</translation>
        </message>
        <message>
            <source>DSLAM configuration export: profiles that cannot be made again by name, left out: %1</source>
            <translation>Сохранение конфигурации DSLAM: профили, которые нельзя создать заново по имени, пропущены: %1</translation>
        </message>
        <message>
            <source>DSLAM configuration export: the %1 list is not saved whole; applying the save keeps the profiles the box holds</source>
            <translation>Сохранение конфигурации DSLAM: список %1 сохранён не целиком; при применении профили узла остаются</translation>
        </message>
    </context>
    <context>
        <name>vmt::VlanDialog</name>
        <message>
            <source>Name</source>
            <translation>Имя</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ок</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Отмена</translation>
        </message>
        <message>
            <source>Priority</source>
            <translation>Приоритет</translation>
        </message>
        <message>
            <source>ID</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>VmtForm</name>
        <message>
            <source>Profile PVC</source>
            <translation>Профили PVC</translation>
        </message>
        <message>
            <source>Profile MAC</source>
            <translation>Профили MAC</translation>
        </message>
        <message>
            <source>Profile Port QoS</source>
            <translation>Профили Port QoS</translation>
        </message>
        <message>
            <source>Profile VLAN</source>
            <translation>Профили VLAN</translation>
        </message>
        <message>
            <source>Profile Multicast</source>
            <translation>Профили Multicast</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Имя</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Описание</translation>
        </message>
        <message>
            <source>State</source>
            <translation>Состояние</translation>
        </message>
        <message>
            <source>Priority</source>
            <translation>Приоритет</translation>
        </message>
        <message>
            <source>DSLAM</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Fenmark</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Save config</source>
            <translation>Сохранить конфигурацию</translation>
        </message>
        <message>
            <source>Profile</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Uplink</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Context DSLAM</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>DSLAM Bridge</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>uplink 0</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>uplink 1</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Uplink 0</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Configure</source>
            <translation>Настройка</translation>
        </message>
        <message>
            <source>Qos Buffer</source>
            <translation>Буфер QoS</translation>
        </message>
        <message>
            <source>Autonegotiation</source>
            <translation>Автосогласование</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Скорость</translation>
        </message>
        <message>
            <source>Duplex</source>
            <translation>Дуплекс</translation>
        </message>
        <message>
            <source>Flow Ctrl</source>
            <translation>Управление потоком</translation>
        </message>
        <message>
            <source>Loop</source>
            <translation>Петля</translation>
        </message>
        <message>
            <source>Interface listen</source>
            <translation>Прослушивание</translation>
        </message>
        <message>
            <source>Vlan Awereness</source>
            <translation>Поддержка VLAN</translation>
        </message>
        <message>
            <source>Stacked Awereness</source>
            <translation>Вложенные VLAN</translation>
        </message>
        <message>
            <source>AAL5 Security</source>
            <translation>Защита AAL5</translation>
        </message>
        <message>
            <source>ARP Flood Filter</source>
            <translation>Фильтр ARP-флуда</translation>
        </message>
        <message>
            <source>Aging Time</source>
            <translation>Время старения</translation>
        </message>
        <message>
            <source>Supervision Thresh</source>
            <translation>Порог контроля</translation>
        </message>
        <message>
            <source>Configure lookup</source>
            <translation>Настройка поиска</translation>
        </message>
        <message>
            <source>Upstream</source>
            <translation>Восходящий</translation>
        </message>
        <message>
            <source>Downstream</source>
            <translation>Нисходящий</translation>
        </message>
        <message>
            <source>Configure reassembly</source>
            <translation>Настройка сборки</translation>
        </message>
        <message>
            <source>Overall</source>
            <translation>Всего</translation>
        </message>
        <message>
            <source>Specific</source>
            <translation>Частных</translation>
        </message>
        <message>
            <source>Frame Len</source>
            <translation>Длина кадра</translation>
        </message>
        <message>
            <source>Timeout</source>
            <translation>Тайм-аут</translation>
        </message>
        <message>
            <source>Configure IGMP</source>
            <translation>Настройка IGMP</translation>
        </message>
        <message>
            <source>Snooping timeout</source>
            <translation>Тайм-аут отслеживания</translation>
        </message>
        <message>
            <source>Query timeout</source>
            <translation>Тайм-аут запроса</translation>
        </message>
        <message>
            <source>Query IP</source>
            <translation>IP-адрес запроса</translation>
        </message>
        <message>
            <source>Configure uplink</source>
            <translation>Настройка восходящего порта</translation>
        </message>
        <message>
            <source>Max frame</source>
            <translation>Макс. кадр</translation>
        </message>
        <message>
            <source>Pause frame 0</source>
            <translation>Порог паузы 0</translation>
        </message>
        <message>
            <source>Pause frame 1</source>
            <translation>Порог паузы 1</translation>
        </message>
        <message>
            <source>Output tristate</source>
            <translation>Z-состояние выхода</translation>
        </message>
        <message>
            <source>Hot stand by</source>
            <translation>Горячий резерв</translation>
        </message>
        <message>
            <source>Configure ATM</source>
            <translation>Настройка ATM</translation>
        </message>
        <message>
            <source>Promisc</source>
            <translation>Прослушивание всех</translation>
        </message>
        <message>
            <source>Configure STP</source>
            <translation>Настройка STP</translation>
        </message>
        <message>
            <source>Max Age</source>
            <translation>Макс. возраст</translation>
        </message>
        <message>
            <source>Hello Time</source>
            <translation>Интервал Hello</translation>
        </message>
        <message>
            <source>Forward Delay</source>
            <translation>Задержка пересылки</translation>
        </message>
        <message>
            <source>Configure aal5</source>
            <translation>Настройка AAL5</translation>
        </message>
        <message>
            <source>Interface bind</source>
            <translation>Привязка</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Режим</translation>
        </message>
        <message>
            <source>Accounting</source>
            <translation>Учёт трафика</translation>
        </message>
        <message>
            <source>Configure EoA</source>
            <translation>Настройка EoA</translation>
        </message>
        <message>
            <source>Config Priority</source>
            <translation>Источник приоритета</translation>
        </message>
        <message>
            <source>Preserve Priority</source>
            <translation>Сохранение приоритета</translation>
        </message>
        <message>
            <source>ARP Flood Rate</source>
            <translation>Ограничение ARP</translation>
        </message>
        <message>
            <source>Learning</source>
            <translation>Обучение</translation>
        </message>
        <message>
            <source>Mapping</source>
            <translation>Отображение</translation>
        </message>
        <message>
            <source>Autentification</source>
            <translation>Аутентификация</translation>
        </message>
        <message>
            <source>Us filtering</source>
            <translation>Фильтр восх.</translation>
        </message>
        <message>
            <source>Configure ACL</source>
            <translation>Настройка ACL</translation>
        </message>
        <message>
            <source>Configure DHCP</source>
            <translation>Настройка DHCP</translation>
        </message>
        <message>
            <source>DHCP Relay</source>
            <translation>Ретранслятор DHCP</translation>
        </message>
        <message>
            <source>Configure PPPoE</source>
            <translation>Настройка PPPoE</translation>
        </message>
        <message>
            <source>PPPoE Relay</source>
            <translation>Ретранслятор PPPoE</translation>
        </message>
        <message>
            <source>MAC Address</source>
            <translation>MAC-адрес</translation>
        </message>
        <message>
            <source>IP Address</source>
            <translation>IP-адрес</translation>
        </message>
        <message>
            <source>Prio 0</source>
            <translation>Приор. 0</translation>
        </message>
        <message>
            <source>Prio 1</source>
            <translation>Приор. 1</translation>
        </message>
        <message>
            <source>Prio2</source>
            <translation>Приор. 2</translation>
        </message>
    </context>
    <context>
        <name>vmt::VmtParamTab</name>
        <message>
            <source>%1: "%2" is not one word: blanks and control characters are not allowed.</source>
            <translation>%1: «%2» — не одно слово: пробелы и управляющие символы недопустимы.</translation>
        </message>
        <message>
            <source>10 mbs</source>
            <translation>10 Мб/с</translation>
        </message>
        <message>
            <source>100 mbs</source>
            <translation>100 Мб/с</translation>
        </message>
        <message>
            <source>ingress</source>
            <translation>вход</translation>
        </message>
        <message>
            <source>egress</source>
            <translation>выход</translation>
        </message>
        <message>
            <source>transparent</source>
            <translation>прозрачный</translation>
        </message>
        <message>
            <source>go to aal5 interface</source>
            <translation>перейти к интерфейсу aal5</translation>
        </message>
        <message>
            <source>delete aal5 interfase</source>
            <translation>удалить интерфейс aal5</translation>
        </message>
        <message>
            <source>Profile PVC</source>
            <translation>Профили PVC</translation>
        </message>
        <message>
            <source>Profile MAC</source>
            <translation>Профили MAC</translation>
        </message>
        <message>
            <source>Profile Port QoS</source>
            <translation>Профили Port QoS</translation>
        </message>
        <message>
            <source>Profile VLAN</source>
            <translation>Профили VLAN</translation>
        </message>
        <message>
            <source>Profile Multicast</source>
            <translation>Профили Multicast</translation>
        </message>
        <message>
            <source>immediate</source>
            <translation>немедленно</translation>
        </message>
        <message>
            <source>20 sec</source>
            <translation>20 секунд</translation>
        </message>
        <message>
            <source>5 min</source>
            <translation>5 минут</translation>
        </message>
        <message>
            <source>15 min</source>
            <translation>15 минут</translation>
        </message>
        <message>
            <source>1 hour</source>
            <translation>1 час</translation>
        </message>
        <message>
            <source>4 hour</source>
            <translation>4 часа</translation>
        </message>
        <message>
            <source>1 day</source>
            <translation>1 день</translation>
        </message>
        <message>
            <source>never</source>
            <translation>никогда</translation>
        </message>
        <message>
            <source>untrusted</source>
            <translation>недоверенный</translation>
        </message>
        <message>
            <source>trusted</source>
            <translation>доверенный</translation>
        </message>
        <message>
            <source>Create</source>
            <translation>Создать</translation>
        </message>
        <message>
            <source>create pvc profile</source>
            <translation>создать профиль pvc</translation>
        </message>
        <message>
            <source>create port qos profile</source>
            <translation>создать профиль port qos</translation>
        </message>
        <message>
            <source>create vlan profile</source>
            <translation>создать профиль vlan</translation>
        </message>
        <message>
            <source>create mac profile</source>
            <translation>создать профиль mac</translation>
        </message>
        <message>
            <source>create multicast profile</source>
            <translation>создать профиль multicast</translation>
        </message>
        <message>
            <source>create aal5 interface</source>
            <translation>создать интерфейс aal5</translation>
        </message>
        <message>
            <source>go to atm interface</source>
            <translation>перейти к интерфейсу atm</translation>
        </message>
        <message>
            <source>profile name</source>
            <translation>имя профиля</translation>
        </message>
        <message>
            <source>virtual path identifier</source>
            <translation>идентификатор виртуального пути</translation>
        </message>
        <message>
            <source>virtual circuit identifier</source>
            <translation>идентификатор виртуального канала</translation>
        </message>
        <message>
            <source>media access control</source>
            <translation>MAC-адрес</translation>
        </message>
        <message>
            <source>delete profile pvc</source>
            <translation>удалить профиль PVC</translation>
        </message>
        <message>
            <source>send reset command for profile mac</source>
            <translation>отправить команду сброса профиля MAC</translation>
        </message>
        <message>
            <source>delete profile mac</source>
            <translation>удалить профиль MAC</translation>
        </message>
        <message>
            <source>delete profile port qos</source>
            <translation>удалить профиль Port QoS</translation>
        </message>
        <message>
            <source>delete profile vlan</source>
            <translation>удалить профиль VLAN</translation>
        </message>
        <message>
            <source>delete profile malticast</source>
            <translation>удалить профиль Multicast</translation>
        </message>
        <message>
            <source>uplink 1</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>com</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>ATM</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Uplink 0</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Uplink 1</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>uplink 0</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Context DSLAM</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>DSLAM Bridge</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>default</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>The command to %1 is not sent: "%2" is not a single word of printable Latin characters</source>
            <translation>Команда для %1 не отправлена: «%2» не является одним словом из печатных латинских символов</translation>
        </message>
        <message>
            <source>The command to %1 is not sent: "%2" is not a whole MAC address</source>
            <translation>Команда для %1 не отправлена: «%2» не является полным MAC-адресом</translation>
        </message>
        <message>
            <source>Command not sent</source>
            <translation>Команда не отправлена</translation>
        </message>
        <message>
            <source>uplink</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>UNDEF</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>no bind</source>
            <translation>не присоединён</translation>
        </message>
        <message>
            <source>disabled</source>
            <translation>не используется</translation>
        </message>
        <message>
            <source>enabled</source>
            <translation>используется</translation>
        </message>
        <message>
            <source>shutdown</source>
            <translation>опущен</translation>
        </message>
        <message>
            <source>no shutdown</source>
            <translation>поднят</translation>
        </message>
        <message>
            <source>no listen</source>
            <translation>не слушать</translation>
        </message>
        <message>
            <source>listen</source>
            <translation>слушать мост</translation>
        </message>
        <message>
            <source>half</source>
            <translation>полудуплекс</translation>
        </message>
        <message>
            <source>full</source>
            <translation>дуплекс</translation>
        </message>
        <message>
            <source>No connection: the command was not sent</source>
            <translation>Нет соединения: команда не отправлена</translation>
        </message>
        <message>
            <source>The command &quot;%1&quot; was not sent: the box has no list %2</source>
            <translation>Команда &quot;%1&quot; не отправлена: на узле нет списка %2</translation>
        </message>
        <message>
            <source>The reset of %1 was not sent</source>
            <translation>Сброс %1 не отправлен</translation>
        </message>
        <message>
            <source>The profile &quot;%1&quot; cannot be deleted from here: its name is not one word, and the box takes a command word by word.</source>
            <translation>Профиль &quot;%1&quot; нельзя удалить отсюда: его имя не одно слово, а узел разбирает команду по словам.</translation>
        </message>
    </context>
    <context>
        <name>vmt::VmtPlugin</name>
        <message>
            <source>ATM%1</source>
            <translation type="unfinished" />
        </message>
    </context>
</TS>
