// A browser against the installer itself in web mode sends values that are
// refused and sees them come back as typed, the refused row marked and its
// reason under it: the preferences with a proxy port that is no number, in
// each language given (the form's own language selector switches it), then,
// the port mended, saved with the password that was typed and stands masked;
// and the settings with an e-mail address and a port that are refused.
//   BASE_URL, PASSWORD, PROXY_PORT, and LANGUAGES (a JSON list of {code,
//   notNumber, notEmail}, the texts of each language's catalogue; the last
//   one is the language the walk goes on in) from the environment.
import { check, finish, launchBrowser, openPage, refusedRowMarking, snapshot } from './browser.mjs';

const base = process.env.BASE_URL;
const languages = JSON.parse(process.env.LANGUAGES);
const path = (page) => new URL(page.url()).pathname;

// The text of the reason right under the row of the named input, and its height.
async function reasonUnder(page, selector) {
    return page.evaluate((selector) => {
        const row = document.querySelector(selector).closest('div.label');
        const next = row.nextElementSibling;
        if (!next || !next.classList.contains('form-error-description')) return { text: '', height: 0 };
        return { text: next.innerText, height: next.getBoundingClientRect().height };
    }, selector);
}

function marked(marking) {
    return marking.rowDiffers && marking.nameDiffers && marking.reasonStandsOut && marking.reasonBelow;
}

const browser = await launchBrowser();
try {
    const { page } = await openPage(browser);
    page.setDefaultTimeout(150000);
    await page.goto(base);
    await page.fill('input[name="password"]', process.env.PASSWORD);
    await Promise.all([page.waitForURL('**/summary.html'), page.click('#submitter')]);

    await page.goto(`${base}preferences.html`);
    const source = await page.inputValue('input[name="mirror_url"]');
    await page.fill('input[name="target_path"]', '/tmp/yb-store');
    await page.check('#use_proxy');
    await page.fill('input[name="proxy_host"]', '127.0.0.1');
    await page.fill('input[name="proxy_port"]', 'abc');
    await page.check('#proxy_auth_ctl');
    await page.fill('input[name="proxy_user"]', 'proxyuser');
    await page.fill('input[name="proxy_pwd"]', 'typed-secret');
    // Each language saves the form as the previous refusal showed it.
    for (const language of languages) {
        const { code } = language;
        await page.selectOption('select[name="login_locale"]', code);
        await Promise.all([page.waitForNavigation(), page.click('button[type="submit"]')]);
        check(path(page) === '/preferences.html', `${code}: the refused preferences stay on their page`);
        const kept = {
            mirror_url: source, target_path: '/tmp/yb-store', proxy_host: '127.0.0.1', proxy_port: 'abc',
            proxy_user: 'proxyuser', proxy_pwd: '********',
        };
        for (const [name, value] of Object.entries(kept)) {
            const shown = await page.inputValue(`input[name="${name}"]`);
            check(shown === value, `${code}: ${name} keeps what was typed (${shown})`);
        }
        check(await page.inputValue('#srctype') === 'mirror', `${code}: the source stays the mirror`);
        check(await page.isChecked('#use_proxy') && await page.isChecked('#proxy_auth_ctl'),
              `${code}: the proxy and its login stay on`);
        check(await page.inputValue('select[name="login_locale"]') === code, `${code}: the page is in the language chosen`);
        check(await page.isEnabled('button[type="submit"]'), `${code}: the form can be saved again`);
        const reason = await reasonUnder(page, 'input[name="proxy_port"]');
        check(reason.text === language.notNumber && reason.height >= 12,
              `${code}: the proxy row's reason reads ${JSON.stringify(reason)}`);
        const marking = await refusedRowMarking(page);
        check(marked(marking), `${code}: the proxy row looks unlike an accepted row ${JSON.stringify(marking)}`);
        check(!(await page.content()).includes('typed-secret'), `${code}: the typed password is not on the page`);
        await snapshot(page, `preferences-refused-${code}`);
    }

    // Mended and saved: the new storage folder makes the installer read the
    // catalogue again, through the proxy, which takes only the typed login.
    await page.fill('input[name="proxy_port"]', process.env.PROXY_PORT);
    await Promise.all([page.waitForURL('**/summary.html'), page.click('button[type="submit"]')]);
    const products = await page.innerText('#products');
    check(products.includes('Tavik'), 'the catalogue came through the proxy with the typed password');
    check(!(await page.isVisible('.msg-error')), 'no error after the mended preferences');

    await Promise.all([page.waitForURL('**/iup.html'), page.click('li.install_upgrade_product a')]);
    await page.check('#checker_tavik');
    await page.selectOption('#rels_tavik', 'tavik-10.0.0');
    await page.selectOption('#itypes_tavik', 'typical');
    await page.check('#preview_tavik');
    await Promise.all([page.waitForURL('**/select_components.html'), page.click('#submitProds')]);
    await Promise.all([page.waitForURL('**/cp.html'), page.click('#continue_button')]);
    await page.fill('#tavik_admin_email', 'not an address');
    await page.fill('#tavik_panel_port', 'port');
    await page.fill('#tavik_admin_password', 'Sekrit-Pass-9');
    await Promise.all([page.waitForNavigation(), page.click('#continue_button')]);
    const last = languages[languages.length - 1];
    check(path(page) === '/cp.html', 'the refused settings stay on their page');
    const email = await reasonUnder(page, '#tavik_admin_email');
    check(email.text === last.notEmail && email.height >= 12, `the e-mail's reason reads ${JSON.stringify(email)}`);
    const port = await reasonUnder(page, '#tavik_panel_port');
    check(port.text === last.notNumber && port.height >= 12, `the port's reason reads ${JSON.stringify(port)}`);
    check(await page.inputValue('#tavik_admin_email') === 'not an address' && await page.inputValue('#tavik_panel_port') === 'port',
          'the refused settings keep what was typed');
    const marking = await refusedRowMarking(page);
    check(marked(marking), `the refused settings look unlike an accepted row ${JSON.stringify(marking)}`);
    await snapshot(page, `settings-refused-${last.code}`);
    check(page.problems.length === 0, `no script error on these pages ${page.problems.join('; ')}`);
} finally {
    await browser.close();
}
finish();
