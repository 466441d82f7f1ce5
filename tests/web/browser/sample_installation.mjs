// A browser installs the sample product through the installer itself in web
// mode: it logs in, takes Tavik 10 with its typical installation type on the
// selection page, looks at the components, fills in the settings with a value
// that is refused, sent again untyped and then corrected (the installation
// must not take a mask for the password), follows the installation to its end,
// downloads the log, and finds Tavik installed on the summary.
//   BASE_URL and PASSWORD from the environment.
import { check, finish, launchBrowser, openPage, snapshot } from './browser.mjs';

const base = process.env.BASE_URL;
const path = (page) => new URL(page.url()).pathname;
const browser = await launchBrowser();
try {
    const { page } = await openPage(browser);
    // Loading the builds, configuring APT and the installation itself take
    // their time on a busy machine.
    page.setDefaultTimeout(150000);
    await page.goto(base);
    await page.fill('input[name="password"]', process.env.PASSWORD);
    await Promise.all([page.waitForURL('**/summary.html'), page.click('#submitter')]);
    check(path(page) === '/summary.html', 'the login leads to the summary');
    await snapshot(page, 'install-summary');
    const products = await page.innerText('#products');
    check(products.includes('Tavik') && products.includes('Webloom'), 'the summary lists the catalogue\'s products');
    check(await page.locator('div.product.disabled').count() >= 2, 'no product is installed yet');

    await Promise.all([page.waitForURL('**/iup.html'), page.click('li.install_upgrade_product a')]);
    check(await page.isDisabled('#submitProds'), 'continue waits for a product');
    check(await page.isDisabled('#rels_tavik'), 'the release list waits for its product');
    await page.check('#checker_tavik');
    check(await page.isEnabled('#rels_tavik') && await page.isEnabled('#itypes_tavik'), 'the product\'s lists open');
    await page.selectOption('#rels_tavik', 'tavik-10.0.0');
    const types = await page.locator('#itypes_tavik option').evaluateAll((options) => options.map((o) => o.value));
    check(['typical', 'minimal', 'full'].every((type) => types.includes(type)), `the release's installation types are offered (${types})`);
    await page.selectOption('#itypes_tavik', 'typical');
    await page.check('#preview_tavik');
    await snapshot(page, 'install-selection');
    await Promise.all([page.waitForURL('**/select_components.html'), page.click('#submitProds')]);

    await snapshot(page, 'install-components');
    check((await page.innerText('#numbering_tavik_panel')) === '(3 of 4 selected)', 'the group counts the typical type\'s components');
    await page.click('#tavik_panel_marker .plus-minus');
    await page.click('#tavik_services_marker .plus-minus');
    check(await page.isVisible('#tavik_core'), 'a group folds open');
    check(await page.isChecked('#tavik_core') && await page.isChecked('#tavik_web'), 'the typical type\'s components are checked');
    check(!(await page.isChecked('#tavik_dns')), 'a component outside the type is not');
    await page.check('#tavik_dns');
    check((await page.innerText('#numbering_tavik_panel')) === '(4 of 4 selected)', 'checking a component updates the counter');
    await page.uncheck('#tavik_dns');
    check((await page.innerText('#numbering_tavik_panel')) === '(3 of 4 selected)', 'and unchecking it too');
    await Promise.all([page.waitForURL('**/cp.html'), page.click('#continue_button')]);

    await snapshot(page, 'install-settings');
    check(await page.inputValue('#tavik_panel_port') === '8880', 'a setting shows its default value');
    await page.fill('#tavik_admin_email', 'admin@example.com');
    await page.fill('#tavik_admin_password', 'short');
    await Promise.all([page.waitForNavigation(), page.click('#continue_button')]);
    check(path(page) === '/cp.html', 'a refused value keeps the settings page');
    check((await page.innerText('.msg-warning')).includes('Some fields are empty or contain improper values'),
          'the page says that values were refused');
    check((await page.innerText('.form-error-description')).includes('The password must have at least 8 characters.'),
          'the refused password is marked with its reason');
    check(!(await page.content()).includes('value="short"'), 'the refused password does not come back');
    check(await page.inputValue('#tavik_admin_password') === '', 'nor does a mask in its place');
    // Continue without typing it again: nothing stands for a password.
    await Promise.all([page.waitForNavigation(), page.click('#continue_button')]);
    check(path(page) === '/cp.html', 'a password not typed again keeps the settings page');
    check((await page.innerText('.form-error-description')).includes('The password must have at least 8 characters.'),
          'and the password is still marked');
    await page.fill('#tavik_admin_password', 'Sekrit-Pass-9');
    await Promise.all([page.waitForURL('**/install_progress.html'), page.click('#continue_button')]);

    await page.waitForSelector('#successor', { state: 'visible' });
    await snapshot(page, 'install-progress');
    check(await page.isVisible('#tavik_ok'), 'the product is marked installed');
    check(await page.isVisible('#success_message'), 'the success text is shown');
    check(!(await page.isVisible('#error_box')), 'no failure is shown');
    check(!(await page.isVisible('#console_box')), 'the console is put away');
    const console = await page.innerText('#console_content');
    check(console.includes('tavik-core'), 'the console showed the packages being installed');
    check(!console.includes('Sekrit-Pass-9'), 'the console does not show the password');
    const log = await page.request.get(`${base}log.html`);
    const logText = await log.text();
    check(log.ok() && (log.headers()['content-disposition'] || '').includes('vellomark-installation-log.txt'),
          'the log downloads as its file');
    check(logText.includes('tavik-core') && !logText.includes('Sekrit-Pass-9'), 'the log tells of the packages and not the password');

    await Promise.all([page.waitForURL((url) => url.pathname === '/summary.html'), page.click('#successor button')]);
    await snapshot(page, 'install-summary-after');
    const tavik = await page.locator('#products tr', { hasText: 'Tavik' }).first().innerText();
    check(tavik.includes('v. 10.0.0'), `the summary shows Tavik installed (${tavik.trim()})`);
    check(page.problems.length === 0, `no script error on any page ${page.problems.join('; ')}`);
} finally {
    await browser.close();
}
finish();
