<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>TdmIpTestsForm</name>
        <message>
            <source>TDMIP TESTS</source>
            <translation>ТЕСТЫ TDMIP</translation>
        </message>
        <message>
            <source>Tests tdmip: group 1</source>
            <translation>Тесты TDMIP: группа 1</translation>
        </message>
        <message>
            <source>Tests tdmip: group 2</source>
            <translation>Тесты TDMIP: группа 2</translation>
        </message>
        <message>
            <source>1. Test tdm module 
 of processor.</source>
            <translation>1. Проверка TDM модуля 
процессора.</translation>
        </message>
        <message>
            <source>2. Test plint crossing 
 and E1. Be shure 
 rectifier is inserted  
 in plint.</source>
            <translation>2. Проверка кроссировки 
плинта и E1 потоков. 
Убедитесь, что воткнуты 
спрямители в плинт.</translation>
        </message>
        <message>
            <source>3. Test packing TDM 
 to ethernet algorithm.</source>
            <translation>3. Проверка работы 
алгоритма упаковки 
TDM в Ethernet.</translation>
        </message>
        <message>
            <source>4. Test TDM 
 to ethernet 
 transmission.</source>
            <translation>4. Проверка передачи 
упакованного TDM 
в Ethernet.</translation>
        </message>
        <message>
            <source>Test 1</source>
            <translation>Тест 1</translation>
        </message>
        <message>
            <source>Test 2</source>
            <translation>Тест 2</translation>
        </message>
        <message>
            <source>Test 3</source>
            <translation>Тест 3</translation>
        </message>
        <message>
            <source>Start tests</source>
            <translation>Старт тестов</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Сброс</translation>
        </message>
        <message>
            <source>Ignore errors</source>
            <translation>Игнор. ошибок</translation>
        </message>
        <message>
            <source>Do tests:</source>
            <translation>Выполнять тесты:</translation>
        </message>
        <message>
            <source>times</source>
            <translation>раз</translation>
        </message>
        <message>
            <source>endlessly</source>
            <translation>бесконечно</translation>
        </message>
        <message>
            <source>Start test</source>
            <translation>Старт теста</translation>
        </message>
        <message>
            <source>proc info</source>
            <translation>Инфо proc</translation>
        </message>
        <message>
            <source>Ptp log info</source>
            <translation>Инфо IEEE 1588</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Очистить</translation>
        </message>
        <message>
            <source>Start ptp log</source>
            <translation>Запись IEEE 1588 лог-файла</translation>
        </message>
        <message>
            <source>Save results</source>
            <translation>Сохранить результаты</translation>
        </message>
    </context>
    <context>
        <name>tdmiptests::TdmIpTestsParamTab</name>
        <message>
            <source>Self-test group %1, test %2: the board refused the write of %3.%4 (%5)</source>
            <translation>Самотестирование, группа %1, тест %2: плата отвергла запись %3.%4 (%5)</translation>
        </message>
        <message>
            <source>Self-test group %1, test %2: no answer to the status read of %3; the test is marked failed</source>
            <translation>Самотестирование, группа %1, тест %2: нет ответа на чтение состояния %3; тест отмечен как неудачный</translation>
        </message>
        <message>
            <source>Self-test group %1, test %2: the board refused the status read of %3 (%4); the test is marked failed</source>
            <translation>Самотестирование, группа %1, тест %2: плата отвергла чтение состояния %3 (%4); тест отмечен как неудачный</translation>
        </message>
        <message>
            <source>&lt;font color=darkRed&gt;&lt;b&gt; no answer &lt;/b&gt;&lt;/font&gt;</source>
            <translation>&lt;font color=darkRed&gt;&lt;b&gt; нет ответа &lt;/b&gt;&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=darkRed&gt; no answer &lt;/font&gt; &lt;br&gt;</source>
            <translation>&lt;font color=darkRed&gt; нет ответа &lt;/font&gt; &lt;br&gt;</translation>
        </message>
        <message>
            <source>Start tests</source>
            <translation>Старт тестов</translation>
        </message>
        <message>
            <source>Start test</source>
            <translation>Старт теста</translation>
        </message>
        <message>
            <source>Pause tests</source>
            <translation>Пауза</translation>
        </message>
        <message>
            <source>Pause test</source>
            <translation>Пауза</translation>
        </message>
        <message>
            <source>Continue tests</source>
            <translation>Продолжить</translation>
        </message>
        <message>
            <source>FINISHED</source>
            <translation>ЗАКОНЧЕНО</translation>
        </message>
        <message>
            <source>RESETED</source>
            <translation>СБРОС</translation>
        </message>
        <message>
            <source>DISABLE</source>
            <translation>Выключена</translation>
        </message>
        <message>
            <source>ENABLE</source>
            <translation>Включена</translation>
        </message>
        <message>
            <source>Group %1: test %2</source>
            <translation>Группа %1: тест %2</translation>
        </message>
        <message>
            <source>&lt;b&gt;%1, quantity(%2)&lt;/b&gt;</source>
            <translation>&lt;b&gt;%1, количество(%2)&lt;/b&gt;</translation>
        </message>
        <message>
            <source>&lt;b&gt;%1, quantity(%2)&lt;/b&gt;&lt;p&gt;</source>
            <translation>&lt;b&gt;%1, количество(%2)&lt;/b&gt;&lt;p&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=darkGreen&gt;&lt;b&gt; OK &lt;/b&gt;&lt;/font&gt;</source>
            <translation>&lt;font color=darkGreen&gt;&lt;b&gt; ОК &lt;/b&gt;&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=darkRed&gt;&lt;b&gt; ERROR &lt;/b&gt;&lt;/font&gt;</source>
            <translation>&lt;font color=darkRed&gt;&lt;b&gt; ОШИБКА &lt;/b&gt;&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Save File</source>
            <translation>Сохранить файл</translation>
        </message>
        <message>
            <source>cur_packets_mixed_errs - &lt;font color=darkGreen&gt; OKs %1 &lt;/font&gt; &lt;br&gt;</source>
            <translation>перемешивание пакетов - &lt;font color=darkGreen&gt; ОК %1 &lt;/font&gt; &lt;br&gt;</translation>
        </message>
        <message>
            <source>cur_packets_mixed_errs - &lt;font color=darkRed&gt; ERRORs %1 &lt;/font&gt; &lt;br&gt;</source>
            <translation>перемешивание пакетов - &lt;font color=darkRed&gt; ОШИБОК %1 &lt;/font&gt; &lt;br&gt;</translation>
        </message>
        <message>
            <source>cur_e1_mixed_errs - &lt;font color=darkGreen&gt; OKs %1 &lt;/font&gt; &lt;br&gt;</source>
            <translation>перемешивание потоков е1 - &lt;font color=darkGreen&gt; ОК %1 &lt;/font&gt; &lt;br&gt;</translation>
        </message>
        <message>
            <source>cur_e1_mixed_errs - &lt;font color=darkRed&gt; ERRORs %1 &lt;/font&gt; &lt;br&gt;</source>
            <translation>перемешивание потоков е1 - &lt;font color=darkRed&gt; ОШИБОК %1 &lt;/font&gt; &lt;br&gt;</translation>
        </message>
        <message>
            <source>cur_frames_mixed_errs - &lt;font color=darkGreen&gt; OKs %1 &lt;/font&gt; &lt;br&gt;</source>
            <translation>перемешивание фреймов - &lt;font color=darkGreen&gt; ОК %1 &lt;/font&gt; &lt;br&gt;</translation>
        </message>
        <message>
            <source>cur_frames_mixed_errs - &lt;font color=darkRed&gt; ERRORs %1 &lt;/font&gt; &lt;br&gt;</source>
            <translation>перемешивание фреймов - &lt;font color=darkRed&gt; ОШИБОК %1 &lt;/font&gt; &lt;br&gt;</translation>
        </message>
        <message>
            <source>cur_bytes_mixed_errs - &lt;font color=darkGreen&gt; OKs %1 &lt;/font&gt; &lt;br&gt;</source>
            <translation>перемешивание байтов - &lt;font color=darkGreen&gt; ОК %1 &lt;/font&gt; &lt;br&gt;</translation>
        </message>
        <message>
            <source>cur_bytes_mixed_errs - &lt;font color=darkRed&gt; ERRORs %1 &lt;/font&gt; &lt;br&gt;</source>
            <translation>перемешивание байтов - &lt;font color=darkRed&gt; ОШИБОК %1 &lt;/font&gt; &lt;br&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=black&gt;&lt;b&gt; -.- &lt;/b&gt;&lt;/font&gt;</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>txt file (*.txt);</source>
            <translation>Текстовый файл (*.txt);</translation>
        </message>
        <message>
            <source>The results were not saved to %1: %2</source>
            <translation>Результаты не сохранены в %1: %2</translation>
        </message>
        <message>
            <source>The results were saved to %1, but its code page has no %2: these characters were written as &quot;?&quot;.</source>
            <translation>Результаты сохранены в %1, но в его кодировке нет символов %2: они записаны как «?».</translation>
        </message>
    </context>
    <context>
        <name>tdmiptests::TdmIpTestsPlugin</name>
        <message>
            <source>TDMIP Tests</source>
            <translation>Тесты TDMIP</translation>
        </message>
        <message>
            <source>WARNING failure in [TdmIpTestsPlugin::requestTdmParam] : Can't find %1 in DeviceDb  </source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>WARNING failure in [TdmIpTestsPlugin::requestIfaceTdmipParam] : Can't find %1 in DeviceDb  </source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>WARNING failure in [TdmIpTestsPlugin::requestProcParam] : Can't find %1 in DeviceDb  </source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>WARNING failure in [TdmIpTestsPlugin::requestPtpParam] : Can't find %1 in DeviceDb  </source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>No data</source>
            <translation type="unfinished" />
        </message>
    </context>
</TS>
