// A browser picks Chinese ("zh_CN") on the login page and reads the pages in
// Simplified Chinese against a stand-in backend: the login heading and footer,
// the summary's notices (no server, a self-upgrade), the cancel dialogs of two
// lines, the counter of a group, the dependency notice and the error page of a
// faulty answer, without a script error.
//   BASE_URL and TOKEN from the environment.
import { check, finish, launchBrowser, openPage, snapshot } from './browser.mjs';

const base = process.env.BASE_URL;
const browser = await launchBrowser();
try {
    const { page } = await openPage(browser);
    await page.goto(base);
    // No login name, so that choosing the language does not try a password.
    await page.fill('input[name="login"]', '');
    await Promise.all([page.waitForNavigation(), page.selectOption('select[name="login_locale"]', 'zh_CN')]);
    await snapshot(page, 'zh_CN-login');
    check(await page.title() === 'Vellomark产品安装程序', 'the login page is titled in Chinese');
    check((await page.innerText('h1 span')) === '安装并更新Vellomark产品', 'the heading opens with the first phrase');
    check((await page.innerText('h1')).includes('Vellomark产品安装程序'), 'the heading names the program');
    const footer = await page.innerText('#footer');
    check(footer.includes('版权所有，2005-2026 Vellomark。') && footer.includes('保留所有权利。'),
          `the footer holds the Chinese copyright line and rights notice: ${footer}`);
    check(await page.inputValue('select[name="login_locale"]') === 'zh_CN', 'Chinese is the selected language');
    const names = await page.locator('select[name="login_locale"] option').allInnerTexts();
    check(names.join('|') === 'English|German|Spanish|French|Italian|Japanese|Dutch|Russian|Chinese|Chinese TW',
          `the language names read the same under every language: ${names.join('|')}`);

    await page.goto(`${base}?secret=${process.env.TOKEN}`);
    check(new URL(page.url()).pathname === '/summary.html', 'the token leads to the summary');
    check(await page.title() === 'Vellomark产品安装程序', 'the summary is titled in Chinese');
    check((await page.innerText('#products')).includes('可用的最新版: v. 10.2'), 'the latest version follows its note');

    await page.goto(`${base}summary.html`);
    const server = await page.locator('.msg-warning').last().innerText();
    check(server.endsWith('尝试重新连接 , 或 检查更新服务器设置.'), `the server warning joins its links: ${server}`);

    await page.goto(`${base}summary.html`);
    check(await page.locator('h2', { hasText: '正在下载新版Vellomark产品安装程序...' }).count() === 1,
          'the self-upgrade heading');
    check((await page.innerText('body')).includes('此页稍后会自动更新。\n若遇到任何问题，请点击链接.'),
          'the self-upgrade paragraph reads its link right after the request to click');

    await page.goto(`${base}iup.html`);
    await page.click('text=取消安装');
    check(new URL(page.url()).pathname === '/iup.html', 'a dismissed cancel stays on the page');
    await page.check('#checker_webloom');
    await page.selectOption('#itypes_webloom', 'minimal');
    await Promise.all([page.waitForNavigation(), page.click('#submitProds')]);
    check(new URL(page.url()).pathname === '/select_components.html', 'continue leads to the components');
    await snapshot(page, 'zh_CN-components');
    check((await page.innerText('#numbering_tavik_mail')) === '(2/3已选)', 'the group counts without blanks');
    await page.click('#tavik_mail_marker .plus-minus');
    await page.click('#tavik_imap');
    check((await page.innerText('#numbering_tavik_mail')) === '(3/3已选)', 'the script updates the counter');
    await page.click('text=取消安装');
    await Promise.all([page.waitForNavigation(), page.click('#continue_button')]);
    check((await page.innerText('.msg-warning')).includes('适用于POP3 server: IMAP server, SMTP & more'),
          'the dependency line names the component right after its word');

    await page.goto(`${base}cp.html`);
    check((await page.innerText('body')).includes('后台负响应: 缺少产品名称。'),
          'the error page of a product without a name reads in Chinese');
    check(await page.title() === 'Vellomark产品安装程序', 'the error page is titled in Chinese');

    const dialogs = page.problems.filter((problem) => problem.startsWith('dialog: '));
    check(dialogs.length === 2 && dialogs.every((d) => d === 'dialog: 产品安装未完成。\n仍要取消？'),
          `each cancel asks in two lines: ${JSON.stringify(dialogs)}`);
    const others = page.problems.filter((problem) => !problem.startsWith('dialog: '));
    check(others.length === 0, `no script error on the Chinese pages ${others.join('; ')}`);
} finally {
    await browser.close();
}
finish();
