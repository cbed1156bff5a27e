<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>pelmora::ui::AboutDialog</name>
    <message>
        <source>Pelmora について</source>
        <translation>About Pelmora</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>pelmora::ui::ControlPanel</name>
    <message>
        <source>表情</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>瞬き</source>
        <translation>Eyes</translation>
    </message>
    <message>
        <source>口</source>
        <translation>Mouth</translation>
    </message>
    <message>
        <source>ｷｬﾗ1</source>
        <translation>Character 1</translation>
    </message>
    <message>
        <source>ｷｬﾗ2</source>
        <translation>Character 2</translation>
    </message>
    <message>
        <source>ｷｬﾗ3</source>
        <translation>Character 3</translation>
    </message>
    <message>
        <source>ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ</source>
        <translation>Control Panel</translation>
    </message>
    <message>
        <source>アニメーション</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>ｷｬﾗｸﾀ%1 表情</source>
        <translation>Character %1 face</translation>
    </message>
    <message>
        <source>ｷｬﾗｸﾀ%1 瞬き</source>
        <translation>Character %1 eyes</translation>
    </message>
    <message>
        <source>ｷｬﾗｸﾀ%1 口</source>
        <translation>Character %1 mouth</translation>
    </message>
    <message>
        <source>ｴﾝﾄﾘ</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>前のｴﾝﾄﾘ</source>
        <translation>Previous entry</translation>
    </message>
    <message>
        <source>次のｴﾝﾄﾘ</source>
        <translation>Next entry</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>pelmora::ui::GalleryWindow</name>
    <message>
        <source>ギャラリー</source>
        <translation>Gallery</translation>
    </message>
</context>
<context>
    <name>pelmora::ui::MainWindow</name>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>アニメーションGIFで保存(&amp;G)...</source>
        <translation>Save Animation as Animated &amp;GIF…</translation>
    </message>
    <message>
        <source>閉じる(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>ｺﾋﾟｰ(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>ｺﾝﾊﾟﾈの自動追従(&amp;C)</source>
        <translation>&amp;Follow the Main Window</translation>
    </message>
    <message>
        <source>言語(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About Pelmora…</translation>
    </message>
    <message>
        <source>最初の引数だけを開きました。無視した引数: %1</source>
        <translation>Only the first argument was opened; ignored: %1</translation>
    </message>
    <message>
        <source>ﾌｫﾙﾀﾞ %1 にはｶﾀﾛｸﾞ %2 のｷｬﾗｸﾀﾌｧｲﾙがありません</source>
        <translation>The folder %1 holds none of the character files of the catalog %2</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 はありません</source>
        <translation>The file %1 does not exist</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 はｷｬﾗｸﾀﾌｧｲﾙではありません: ｶﾀﾛｸﾞ %2 のどのｴﾝﾄﾘもこの名前を使いません</source>
        <translation>The file %1 is not a character file: no entry of the catalog %2 uses its name</translation>
    </message>
    <message>
        <source>%1 - ﾃﾞﾓ</source>
        <translation>%1 – Demo</translation>
    </message>
    <message>
        <source>ｹﾞｰﾑﾌｫﾙﾀﾞを開くには、[ﾌｧｲﾙ] の [開く] でそのｷｬﾗｸﾀﾌｧｲﾙ (Nc*.bin) を選びます</source>
        <translation>To open a game folder, choose one of its character files (Nc*.bin) with File › Open…</translation>
    </message>
    <message>
        <source>表情一覧を保存(&amp;E)</source>
        <translation>Save &amp;Expression Sheet</translation>
    </message>
    <message>
        <source>ｷｬﾗｸﾀ%1...</source>
        <translation>Character %1…</translation>
    </message>
    <message>
        <source>ギャラリー(&amp;G)</source>
        <translation>&amp;Gallery</translation>
    </message>
    <message>
        <source>ｱﾆﾒｰｼｮﾝの動き(&amp;M)</source>
        <translation>Animation &amp;Motion</translation>
    </message>
    <message>
        <source>瞬き(&amp;B)</source>
        <translation>&amp;Blink</translation>
    </message>
    <message>
        <source>口の動き(&amp;T)</source>
        <translation>&amp;Talk</translation>
    </message>
    <message>
        <source>瞬きと口の動き(&amp;A)</source>
        <translation>Blink &amp;and Talk</translation>
    </message>
    <message>
        <source>ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ(&amp;P)</source>
        <translation>Control &amp;Panel</translation>
    </message>
</context>
<context>
    <name>pelmora::ui::PictureView</name>
    <message>
        <source>%1×%2 ﾋﾟｸｾﾙ、拡大率 %3%</source>
        <translation>%1 × %2 pixels, zoom %3%</translation>
    </message>
</context>
<context>
    <name>pelmora::ui::Texts</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>%1は存在します</source>
        <translation>%1 already exists.</translation>
    </message>
    <message>
        <source>上書きしますか？</source>
        <translation>Do you want to replace it?</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟﾌｧｲﾙ %1 が見つかりません</source>
        <translation>Cannot find the help file %1</translation>
    </message>
    <message>
        <source>ﾒﾓﾘが足りません</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 を使うｴﾝﾄﾘはｶﾀﾛｸﾞにありません</source>
        <translation>No entry in the catalog uses the file %1</translation>
    </message>
    <message>
        <source>読み取り専用ﾌｧｲﾙです</source>
        <translation>The file is read-only.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ｷｬﾗｸﾀﾃﾞｰﾀ(Nc*.bin)</source>
        <translation>Character files (Nc*.bin)</translation>
    </message>
    <message>
        <source>アニメーションGIF(*.gif)</source>
        <translation>Animated GIF (*.gif)</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>English</translation>
    </message>
    <message>
        <source>PNG(*.png)</source>
        <translation>PNG image</translation>
    </message>
</context>
<context>
    <name>pelmora::ui::ViewerSettings</name>
    <message>
        <source>設定 %1 を読めません。既定の設定で続けます</source>
        <translation>The settings %1 cannot be read; the viewer goes on with its defaults.</translation>
    </message>
    <message>
        <source>設定 %1 に書き込めません。変えた設定は残りません</source>
        <translation>The settings %1 cannot be written; changes to the settings will not be kept.</translation>
    </message>
</context>
</TS>
