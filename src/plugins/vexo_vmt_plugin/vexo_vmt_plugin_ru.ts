<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
        <source>Save config</source>
        <translation>Сохранить конфигурацию</translation>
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
</context>
<context>
    <name>VmtParamTab</name>
    <message>
        <source>enabled</source>
        <translation>используется</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>не используется</translation>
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
        <source>half</source>
        <translation>полудуплекс</translation>
    </message>
    <message>
        <source>full</source>
        <translation>дуплекс</translation>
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
        <source>listen</source>
        <translation>слушать мост</translation>
    </message>
    <message>
        <source>no listen</source>
        <translation>не слушать</translation>
    </message>
    <message>
        <source>no bind</source>
        <translation>не присоединён</translation>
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
</context>
<context>
    <name>ComboBoxDelegate</name>
    <message>
        <source>disabled</source>
        <translation>не используется</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>используется</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>UNDEF</source>
        <translation>НЕОПРЕДЕЛЁН</translation>
    </message>
</context>
<context>
    <name>PvcDialog</name>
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
</context>
<context>
    <name>MacDialog</name>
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
    <name>VlanDialog</name>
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
</context>
<context>
    <name>PortQosDialog</name>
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
    <name>Aal5Dialog</name>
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
    <name>MulticastDialog</name>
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
</TS>
